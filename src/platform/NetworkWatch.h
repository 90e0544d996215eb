// Whether the network reaches the internet, as Qt's network information backend (on Linux
// NetworkManager) tells it. Where no backend loads, nothing is known and nothing is signalled.
#pragma once

#include <QObject>

class NetworkWatch : public QObject {
    Q_OBJECT
public:
    explicit NetworkWatch(QObject* parent);

    // Whether a backend tells reachability.
    bool Known() const { return known_; }
    // Online, or nothing known (then the network is taken to be there).
    bool Online() const;

signals:
    // The network changed from not reaching the internet to reaching it, or back.
    void OnlineChanged(bool online);

private:
    bool known_ = false;
};
