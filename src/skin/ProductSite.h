// The product's web site.
#pragma once

#include "storage/Product.h"

#include <QString>

inline QString ProductSiteAddress() {
    return QStringLiteral("https://%1").arg(QLatin1String(kProductSiteHost));
}

// The review page is "/addreview.php" on the product's web site.
inline QString ReviewPageAddress() {
    return ProductSiteAddress() + QStringLiteral("/addreview.php");
}
