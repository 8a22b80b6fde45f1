#pragma once
// Local stand-in for the platform's cloud services start-up. There is no cloud service on
// desktop; this keeps the interface the start-up code needs: a start that completes
// asynchronously, on a later frame (through MainThreadQueue), and a state to poll.

#include <memory>
#include <string>

namespace engine {

class CloudServices {
public:
    enum class State { Uninitialized, Initializing, Initialized, Failed };

    // The application's services, made on first use.
    static CloudServices& instance();

    CloudServices();
    ~CloudServices();
    CloudServices(const CloudServices&) = delete;
    CloudServices& operator=(const CloudServices&) = delete;

    // Uninitialized or Failed -> Initializing; the next drain of the main-thread queue ends
    // it as Initialized (or Failed, see failNextStart). Does nothing while Initializing or
    // once Initialized.
    void initialize();
    State state() const;

    // The stand-in has nothing that could fail by itself: this makes the next start end as
    // Failed with `reason` in the log, so the start-up's failure path can be exercised.
    void failNextStart(std::string reason);

private:
    struct Shared;
    std::shared_ptr<Shared> _shared;
};

const char* toString(CloudServices::State state);

} // namespace engine
