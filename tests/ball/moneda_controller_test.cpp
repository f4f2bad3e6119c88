/*
 * Checks a coin from the ball's contact to its return from the pool, and a separate text for coins
 * won or lost. In CoinTest the ball enters the coin's trigger, Collector counts it and passes the
 * total on, and the coin answers with its text, colour and animator flags. Messages sent by hand
 * play the part of an animation's end and switch the object off; switching it on again resets it.
 * The ball is parked away before the first step, so no coin is taken until a test asks for it.
 */
#include "ball/moneda_controller.h"

#include "ball/moneda_container.h"
#include "ball/monedas_pierde_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/text_mesh.h"
#include "themes/settings.h"
#include "world_objects_fixture.h"

namespace world_objects_test {
namespace {

using platform::GameObject;

// Collects coins as the ball's contact rules do: one more coin, and the coin shows the
// run's coins times the coin value.
class Collector : public platform::Component {
 public:
  // Runs on entering the trigger, not while staying inside, so a pickup needs the ball to come
  // from outside.
  void OnTriggerEnter(platform::Collider& other) override {
    if (!other.gameObject()->CompareTag("Moneda")) return;
    // Counted before the coin is told, so the total includes this one: with 2 coins before, 3 * 5
    // gives "+15".
    ++coins;
    other.gameObject()->GetComponent<torre::MonedaController>()->Agarrada(coins * valor);
  }
  int coins = 0;
  int valor = 5;
};

class CoinTest : public WorldObjectsTest {
 protected:
  void SetUp() override {
    coin = GameObject::Create("Moneda");
    coin->tag = "Moneda";
    coin->transform().SetPosition({0, 0, -1.25f});
    // A trigger reports the contact without pushing the ball off its path.
    coin->AddComponent<platform::BoxCollider>(glm::vec3(0.5f))->SetIsTrigger(true);
    anim = AddTriggerAnimator(coin, {"reset", "pickup"});
    texto = coin->AddComponent<platform::TextMesh>();
    moneda = coin->AddComponent<torre::MonedaController>();
    moneda->anim = anim;
    moneda->texto = texto;
    // Three levels, each carrying one part of the animation: position, scale and rotation. Keeping
    // them apart lets the reset test disturb and check each by itself.
    moving = GameObject::Create("Moving", &coin->transform());
    scaled = GameObject::Create("Scaled", &moving->transform());
    turning = GameObject::Create("Turning", &scaled->transform());
    container = moving->AddComponent<torre::MonedaContainer>();

    ball = GameObject::Create("Ball");
    ball->transform().SetPosition(kAway);
    auto* body = ball->AddComponent<platform::Rigidbody>();
    // Without this the ball would fall from where a test puts it.
    body->SetUseGravity(false);
    ball->AddComponent<platform::SphereCollider>(0.25f);
    collector = ball->AddComponent<Collector>();
    Step(0.02f);
  }

  // The ball goes through the coin and out again.
  void PassThrough() {
    ball->transform().SetPosition(coin->transform().position());
    Step(0.02f);
    // Leaving takes a step of its own; if the ball stayed inside, the next pass would be no new
    // contact.
    ball->transform().SetPosition(kAway);
    Step(0.02f);
  }

  void TearDown() override {
    // The current pattern is static and outlives the fixture, so a test that sets it would colour
    // the tests after it.
    torre::Settings::ResetProcessState();
    WorldObjectsTest::TearDown();
  }

  // Five units above the coin, well outside its half-unit box, with the same z.
  static constexpr glm::vec3 kAway{0, 5, -1.25f};

  GameObject* coin = nullptr;
  GameObject* moving = nullptr;
  GameObject* scaled = nullptr;
  GameObject* turning = nullptr;
  GameObject* ball = nullptr;
  platform::Animator* anim = nullptr;
  platform::TextMesh* texto = nullptr;
  torre::MonedaController* moneda = nullptr;
  torre::MonedaContainer* container = nullptr;
  Collector* collector = nullptr;
};

TEST_F(CoinTest, CollectedCoinShowsTheRunTotalInTheBallColourOnce) {
  // The pattern of the moment counts, not the one the scene started with.
  torre::Settings::currentPattern = torre::Settings::patterns[9];
  collector->coins = 2;
  PassThrough();
  EXPECT_EQ(collector->coins, 3);
  EXPECT_EQ(texto->text, "+15");
  // These values are the ball colour of patterns[9], which was set after the coin had been built,
  // so a colour read at the start would fail.
  ExpectColor(texto->GetColor(), {0.05098039f, 0.2313726f, 0.4f, 1});
  EXPECT_TRUE(anim->GetBool("pickup"));
  EXPECT_FALSE(anim->GetBool("reset"));

  // The ball comes in from outside again, so only the coin itself can prevent a fourth count.
  PassThrough();
  EXPECT_EQ(collector->coins, 3) << "a collected coin cannot be collected again";
}

TEST_F(CoinTest, ActivationMakesItCollectableAndRestoresTheModel) {
  PassThrough();
  // Stands for what a pickup animation leaves behind: raised, shrunk to a tenth and turned.
  moving->transform().SetLocalPosition({0, 0.8f, 0});
  scaled->transform().SetLocalScale(glm::vec3(0.1f));
  turning->transform().SetLocalEulerAngles({0, 140, 0});
  coin->SendMessage("DisableObject");  // the end of the pickup animation
  EXPECT_FALSE(coin->activeSelf());

  coin->SetActive(true);  // the pool hands it out again
  EXPECT_TRUE(anim->GetBool("reset"));
  // The pickup flag was set by the first pass and has to be cleared, or the coin would come back
  // with it still waiting.
  EXPECT_FALSE(anim->GetBool("pickup"));
  ExpectNear(moving->transform().localPosition(), glm::vec3(0.0f));
  ExpectNear(scaled->transform().localScale(), glm::vec3(1.0f));
  // A quaternion and its negative are the same rotation, so the absolute value is compared; 1
  // means no turn is left.
  EXPECT_NEAR(std::abs(glm::dot(turning->transform().localRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-6f);
  PassThrough();
  // The first pass took one coin and this one the second, hence 2 * 5 and "+10".
  EXPECT_EQ(collector->coins, 2);
  EXPECT_EQ(texto->text, "+10");
}

TEST_F(CoinTest, ContainerAnimationHidesTheCoin) {
  // The message goes to the child but hides its parent. The child's own flag stays on, so it shows
  // again together with the coin.
  moving->SendMessage("DisableObj");
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_TRUE(moving->activeSelf());
}

class CoinsTextTest : public WorldObjectsTest {
 protected:
  void SetUp() override {
    GameObject* object = GameObject::Create("MonedasPierde");
    anim = AddTriggerAnimator(object, {"animate", "reset"});
    texto = object->AddComponent<platform::TextMesh>();
    mpc = object->AddComponent<torre::MonedasPierdeController>();
    mpc->anim = anim;
    mpc->texto = texto;
    // Starts hidden, so a text that shows must have switched the object on.
    object->SetActive(false);
  }
  platform::Animator* anim = nullptr;
  platform::TextMesh* texto = nullptr;
  torre::MonedasPierdeController* mpc = nullptr;
};

TEST_F(CoinsTextTest, MostrarTextoColoursByTheSignAndPlays) {
  struct Case {
    const char* text;
    platform::Color color;
  };
  // A plus sign gives yellow and a minus gives red. Empty text has no sign and falls to red as
  // well.
  for (const Case& c :
       {Case{"+21", {1, 0.9215686f, 0.01568628f, 1}}, Case{"-21", {1, 0, 0, 1}}, Case{"", {1, 0, 0, 1}}}) {
    mpc->MostrarTexto(c.text);
    EXPECT_EQ(texto->text, c.text);
    ExpectColor(texto->GetColor(), c.color);
    EXPECT_TRUE(mpc->gameObject()->activeSelf());
    EXPECT_TRUE(anim->GetBool("animate")) << c.text;
    EXPECT_FALSE(anim->GetBool("reset")) << c.text;

    // Also puts the shared object back to hidden, so the next case starts as the first did.
    mpc->gameObject()->SendMessage("DisableObject");  // the end of its animation
    EXPECT_FALSE(mpc->gameObject()->activeSelf());
    EXPECT_EQ(texto->text, "") << "shown again without a new text, it says nothing";
  }
}

TEST_F(CoinsTextTest, NothingWonOrLostShowsNothing) {
  // Zero is refused with either sign, and neither the object nor its animation starts.
  for (const char* zero : {"-0", "+0"}) {
    mpc->MostrarTexto(zero);
    EXPECT_FALSE(mpc->gameObject()->activeSelf()) << zero;
    EXPECT_FALSE(anim->GetBool("animate")) << zero;
  }
  // This text has a 0 in it, so looking for that digit anywhere would wrongly hide a real loss.
  mpc->MostrarTexto("-70");
  EXPECT_TRUE(mpc->gameObject()->activeSelf()) << "a two-digit loss shows";
}

}  // namespace
}  // namespace world_objects_test
