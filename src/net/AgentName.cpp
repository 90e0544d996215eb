// The HTTP agent name, built from the product's name, the build's version and its web site.
#include "net/AgentName.h"

#include "storage/Product.h"

#ifndef BREEZEL_PRODUCT_VERSION
#error "BREEZEL_PRODUCT_VERSION must hold the build's version"
#endif

const std::string& AgentName() {
    static const std::string name = std::string(kProductName) +
                                    "/" BREEZEL_PRODUCT_VERSION " (+https://" + kProductSiteHost +
                                    ")";
    return name;
}
