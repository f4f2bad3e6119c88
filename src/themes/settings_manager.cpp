#include "themes/settings_manager.h"

#include <algorithm>

#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/gradient.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "themes/color_pattern.h"
#include "themes/settings.h"

namespace torre {

using platform::Color;

namespace {

void Paint(const std::shared_ptr<platform::Material>& material, const Color& c) {
  if (material) material->color = c;
}

template <class Graphic>
void Paint(const platform::Ref<Graphic>& graphic, const Color& c) {
  if (Graphic* g = graphic.get()) g->SetColor(c);
}

void StartColor(const platform::Ref<platform::ParticleSystem>& emitter, const Color& c) {
  if (platform::ParticleSystem* ps = emitter.get()) ps->main.startColor = c;
}

}  // namespace

void SettingsManager::ElegirColor() {
  Settings::Load();
  const ColorPatternList& patterns = Settings::patterns;
  ColorPatternList& used = Settings::usedPatterns;
  if (used.size() >= patterns.size()) {
    // A full cycle: the next one opens with entry 0 again.
    used.clear();
    Settings::currentPattern = patterns.front();
    used.push_back(patterns.front());
    Settings::Save();
    return;
  }
  // Loaded state is repaired, so with fewer used patterns than the catalogue holds at
  // least one entry is still unused and the draw ends.
  for (;;) {
    const std::shared_ptr<ColorPattern>& candidate =
        patterns[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(patterns.size())))];
    const bool shown =
        std::any_of(used.begin(), used.end(), [&](const auto& entry) { return SamePattern(*entry, *candidate); });
    if (shown) continue;
    Settings::currentPattern = candidate;
    used.push_back(candidate);
    Settings::Save();
    return;
  }
}

void SettingsManager::AplicarColor(const std::string& nombreBola) {
  Settings::Load();
  const ColorPattern& pattern = *Settings::currentPattern;
  const Color p = colorPlayer(pattern);
  const Color b = Settings::GetColorBolaCustomColor(nombreBola);

  Paint(matPlayer, b);
  Paint(matPlataforma, colorPlataforma(pattern));
  Paint(matPlataformaFin, p);
  Paint(matEje, colorEje(pattern));
  Paint(matMuerte, colorMuerte(pattern));
  Paint(matDestruccionPlataforma, colorPlataforma(pattern));
  Paint(matPowerUp, b);
  Paint(plusScore, p);

  // The ball's streams fade out over their life; the trail starts a little see-through.
  platform::Gradient fade({{b, 0}, {b, 1}}, {{1, 0}, {0, 1}});
  if (auto* ps = playerParticulas.get()) ps->colorOverLifetime.color = fade;
  if (auto* ps = playerParticulas2.get()) ps->colorOverLifetime.color = fade;
  fade.SetKeys(fade.colorKeys(), {{0.63f, 0}, {0, 1}});
  if (auto* trail = playerTrailRenderer.get()) trail->colorGradient = fade;

  if (platform::Camera* camera = platform::Camera::main()) camera->backgroundColor = colorGradienteMax(pattern);

  Paint(fondoBarUI, Color{p.r * 0.5f, p.g * 0.5f, p.b * 0.5f, 1});
  Paint(progressBarUI, p);
  Paint(circuloIzqUI, p);
  Paint(circuloDerUI, p);
  Paint(estrellasActualesUI, p);

  // On a dark ball colour the level numbers turn white and the bar lightens, so both
  // stay readable; otherwise the texts keep the scene's own colour.
  float h = 0, s = 0, v = 0;
  Color::RGBToHSV(p, h, s, v);
  if (v <= 0.5f) {
    Paint(textoNivelIzq, Color::white());
    Paint(textoNivelDer, Color::white());
    Paint(progressBarUI, Color::HSVToRGB(h, s, 0.7f));
  }

  Paint(sprSalpicadura, b);
  StartColor(objSalpicadura, b);
  StartColor(objFinal, b);
  StartColor(objFinalCamara, matMuerte ? matMuerte->color : colorMuerte(pattern));
}

}  // namespace torre
