// The library's design-time registration: its 34 components on two pages of
// the designer's component palette. Each palette button shows the built-in
// 24 x 24 image named after its class in upper case ("TZYLED").
#pragma once

namespace zuvovez {

// The package's description, as the designer lists it.
inline constexpr const char* kZyPackageDescription = "Pelkor Lumiset Component Library";
// The two palette pages.
inline constexpr const char* kZyLumisetPage = "Pelkor Lumiset";
inline constexpr const char* kZyAdditionalPage = "Pelkor Additional";

namespace ZyReg {

// Registers the components on their pages, each page's classes in palette
// order. Every class is looked up in the class registry by name, so a class
// that is missing stops the registration with EClassNotFound naming it.
// Running it again changes nothing.
void Register();

}  // namespace ZyReg
}  // namespace zuvovez
