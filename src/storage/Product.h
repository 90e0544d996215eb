// The product's built-in identity, the same whatever Local.ini translates.
#pragma once

inline constexpr char kProductName[] = "Breezel";
// Host of the product's web site.
inline constexpr char kProductSiteHost[] = "breezel.org";
