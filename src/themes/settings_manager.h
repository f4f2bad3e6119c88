#pragma once
// Moves the game to the next colour pattern when a level is completed, and paints the
// scene's materials, effects and screen elements with the current one. The references
// are set in the scene; a missing one is simply not painted.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Image;
class Material;
class ParticleSystem;
class SpriteRenderer;
class Text;
class TrailRenderer;
}  // namespace platform

namespace torre {

class SettingsManager : public platform::Component {
 public:
  platform::Ref<platform::TrailRenderer> playerTrailRenderer;                   // gradient of the ball colour
  std::shared_ptr<platform::Material> matPlayer;                                // ball colour
  std::shared_ptr<platform::Material> matPlataforma;                            // platform colour
  std::shared_ptr<platform::Material> matPlataformaFin;                         // pattern ball colour
  std::shared_ptr<platform::Material> matDestruccionPlataforma;                 // platform colour
  std::shared_ptr<platform::Material> matEje;                                   // axis colour
  std::shared_ptr<platform::Material> matMuerte;                                // deadly colour
  std::shared_ptr<platform::Material> matPowerUp;                               // ball colour
  platform::Ref<platform::Text> plusScore;                                      // pattern ball colour
  platform::Ref<platform::Text> textoNivelIzq, textoNivelDer;                   // white on dark patterns
  platform::Ref<platform::ParticleSystem> playerParticulas, playerParticulas2;  // gradient of the ball colour
  platform::Ref<platform::ParticleSystem> objSalpicadura;                       // start colour: ball colour
  platform::Ref<platform::ParticleSystem> objFinal;                             // start colour: ball colour
  platform::Ref<platform::ParticleSystem> objFinalCamara;                       // start colour: deadly colour
  platform::Ref<platform::Image> fondoBarUI;                                    // half the pattern ball colour
  platform::Ref<platform::Image> progressBarUI;  // pattern ball colour, lighter on dark patterns
  platform::Ref<platform::Image> circuloIzqUI, circuloDerUI, estrellasActualesUI;  // pattern ball colour
  platform::Ref<platform::SpriteRenderer> sprSalpicadura;                          // ball colour

  // Chooses the next pattern of the cycle, makes it current and saves it; paints nothing.
  void ElegirColor();
  // Paints the scene with the current pattern; `nombreBola` (a store ball, or empty) with
  // a colour of its own gives the ball and its effects that colour.
  void AplicarColor(const std::string& nombreBola = "");
};

}  // namespace torre
