// The product's web site.
#pragma once

#include "storage/Product.h"

#include <QString>

// The review page is "/addreview.php" on the product's web site.
inline QString ReviewPageAddress() {
    return QStringLiteral("https://%1/addreview.php").arg(QLatin1String(kProductSiteHost));
}
