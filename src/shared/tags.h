#pragma once
// The tags and object names that the game's rules match on, spelled once, below every
// subsystem: the scenes give their objects these; the contact rules, world objects, the
// frame-rate monitor, the replay's state hash and the bot look for them.
namespace torre {

namespace tags {
inline constexpr char kPlataforma[] = "Plataforma";          // a safe segment, and each ring's pass trigger
inline constexpr char kMuerte[] = "Muerte";                  // a deadly segment
inline constexpr char kPlataformaFin[] = "PlataformaFin";    // the finish platform
inline constexpr char kWorld[] = "World";                    // the tower container
inline constexpr char kMoneda[] = "Moneda";                  // a coin
inline constexpr char kBoost[] = "Boost";                    // a boost pickup
inline constexpr char kSprSalpicadura[] = "SprSalpicadura";  // a splash mark on a ring
inline constexpr char kDebugInfoText[] = "DebugInfoText";    // the optional frame-rate label
}  // namespace tags

namespace names {
// A coin and its model: their animators keep turning while a smashed ring's others stop.
inline constexpr char kMoneda[] = "Moneda";
inline constexpr char kForma[] = "Forma";
inline constexpr char kHueco[] = "Hueco";                    // a ring's gap mark
inline constexpr char kGameManager[] = "GameManager";        // the object that holds the run controller
inline constexpr char kSprSalpicadura[] = "SprSalpicadura";  // the splash-mark template, and so its pool
}  // namespace names

}  // namespace torre
