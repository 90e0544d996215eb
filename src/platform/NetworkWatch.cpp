// Reachability from QNetworkInformation.
#include "platform/NetworkWatch.h"

#include <QNetworkInformation>

NetworkWatch::NetworkWatch(QObject* parent) : QObject(parent) {
    known_ = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    if (!known_) {
        return;
    }
    connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
            [this, last = Online()]() mutable {
                const bool online = Online();
                if (online != last) {
                    last = online;
                    emit OnlineChanged(online);
                }
            });
}

bool NetworkWatch::Online() const {
    return !known_ || QNetworkInformation::instance()->reachability() ==
                          QNetworkInformation::Reachability::Online;
}
