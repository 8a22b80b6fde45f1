#pragma once
// One probe of the connectivity check. It reports exactly once per DoTest(), possibly on
// another thread; Result is written before it reports.

#include "OzaUtils/Data/Connectivity/ConnectivityStatus.h"

#include <functional>

namespace OzaUtils::Data::Connectivity {

class IConnectivityTest {
public:
    using TestDelegate = std::function<void(IConnectivityTest& target)>;

    virtual ~IConnectivityTest() = default;
    // A reply from this probe settles the check on its own.
    virtual bool IsAuthorititive() const = 0;
    virtual int AddTestComplete(TestDelegate listener) = 0;
    virtual void RemoveTestComplete(int id) = 0;
    virtual ConnectivityStatus Result() const = 0;
    // Starts the probe and returns at once.
    virtual void DoTest() = 0;
};

} // namespace OzaUtils::Data::Connectivity
