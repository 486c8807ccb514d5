#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

/// Five times a second, looks through the running scene for a node of a class that must not
/// be shown with the advertising banner, and hides the banner when it finds one, otherwise
/// shows it. Classes are named by their run-time class name (engine::ClassName).
class BannerVisibiltyService {
public:
    /// The scheduler key of the check.
    static constexpr const char* kScheduleKey = "BannerVisibiltyService";
    static constexpr float kCheckInterval = 0.2f;

    static BannerVisibiltyService* getInstance();
    /// Stops and deletes the service, when there is one.
    static void purge();

    /// Appends the names as given (a name given twice stays twice).
    void registerNodeClassWithOutBanner(const std::vector<std::string>& classNames);
    /// Checks every 0.2 s from now on, then lists the registered names in the log.
    void start();
    void stop();

    /// One check of the running scene.
    void _schedule(float dt);
    /// The depth-first search below `node`.
    void _checkNode(engine::Node* node);
    void _print();

    /// The outcome of the last check.
    bool hasNodeWithoutBanner() const { return _hasNodeWithoutBanner; }

private:
    BannerVisibiltyService() = default;

    static BannerVisibiltyService* _instance;
    bool _hasNodeWithoutBanner = false;
    std::vector<std::string> _classesWithoutBanner;
};
