#pragma once
// The store screen: balls bought with stars and chosen to play with, the two skills,
// the stars-for-an-advertisement amount and the page buttons. Ownership, selection and
// owned skills live in the key-value store; the balance is the player data's.
//
// A store item is an object with a button and four children, by position: 0 the frame
// image, 1 the ball's picture, 2 the lock group (its child 0 holds the price text),
// 3 the selected marker.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace platform {
class Animator;
class Button;
class Text;
}  // namespace platform

namespace torre {

class PlayerAnimation;
class StoreScrollRectSnap;

class StoreController : public platform::Component {
 public:
  platform::Ref<platform::Component> gm;  // the run controller, a StoreHost
  platform::Ref<PlayerAnimation> pa;
  platform::Ref<StoreScrollRectSnap> ssrn;
  platform::Ref<platform::Text> starsText, infoText;
  platform::Ref<platform::Animator> infoTextAnim;
  platform::Ref<platform::Button> prevPageBtn, nextPageBtn;
  platform::Ref<platform::GameObject> playerForma;         // one model per ball, named as the ball
  std::vector<platform::Ref<platform::GameObject>> items;  // entry 0 is the free ball
  // Builds the balls' items into `items`, in catalogue order (set in the scene). Most
  // scene starts never show the store, so it runs the first time the store shows.
  std::function<void()> buildItems;
  int itemsComprados = 0;

  // The skills section.
  platform::Ref<platform::Text> boostUIAmountText, shieldUIAmountText;
  platform::Ref<platform::Button> skillsBoostBtn, skillsShieldBtn;
  platform::Ref<platform::Text> skillsBoostPrice, skillsShieldPrice, skillsBoostYouHave, skillsShieldYouHave;

  // Stars for an advertisement.
  platform::Ref<platform::Text> moreStarsAmountText;
  int moreStarsAmount = 0;

  void OnEnable() override;
  void Start() override;

  // Fills the screen from the key-value store (every ball's key, the bought count, the
  // items built so far); once per scene start.
  void ActualizarStore();
  // True, with `nombre` the model's name, when the selected ball's model takes its own colour.
  bool BolaSelecionadaEsCustomColor(std::string& nombre) const;
  // The display name of the ball named exactly `name`; "" for any other name.
  [[nodiscard]] static std::string GetTranslatedObjectName(std::string_view name);
  void mostrarInfo(const std::string& text);

  void BolaComprada(platform::GameObject& go);
  void BolaNoComprada(platform::GameObject& go);
  void BolaCompradaSelected(platform::GameObject& go);

  void ConfigurarClicksBotonesSkills();

  void PrepararBotones();
  void OnNextPage();
  void OnPrevPage();

  const platform::OperationTable& Operations() const override;

 private:
  // Locked or bought, marked when `selected` names it.
  void ShowItem(platform::GameObject& item, const std::string& selected);
  void OnSelect(platform::GameObject& go);
  void OnBuy(platform::GameObject& go);
  void BuySkill(const platform::Ref<platform::Text>& price, const char* key, const std::string& skillName,
                const platform::Ref<platform::Text>& youHave, const platform::Ref<platform::Text>& amount);
  void ShowBalance() const;
  void PlayClick() const;
};

// A price text as a number of stars: a positive decimal integer of digits only, blanks
// around allowed; nullopt otherwise.
[[nodiscard]] std::optional<int> ParsePrice(std::string_view text);

}  // namespace torre
