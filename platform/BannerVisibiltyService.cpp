/*
 * Polls the running scene and shows or hides the banner to suit what is on it. The scheduler calls
 * _schedule, which resets a flag, lets _checkNode walk the tree and set it on the first match,
 * then sends the outcome to AdvertiseAdapter. The list of registered names is read afresh by each
 * check, so names added after start count too.
 */
#include "platform/BannerVisibiltyService.h"

#include <algorithm>

#include "engine/base/ClassName.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"
#include "platform/AdvertiseAdapter.h"

namespace {

/// Engine classes whose subtrees are not searched: plain nodes, UI buttons and UI layouts.
const std::vector<std::string>& skippedClasses() {
    static const std::vector<std::string> names = {
        engine::ClassName::of(typeid(engine::Node)),
        engine::ClassName::of(typeid(engine::UiButton)),
        engine::ClassName::of(typeid(engine::UiLayout)),
    };
    return names;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

BannerVisibiltyService* BannerVisibiltyService::_instance = nullptr;

BannerVisibiltyService* BannerVisibiltyService::getInstance() {
    if (!_instance) _instance = new BannerVisibiltyService();
    return _instance;
}

void BannerVisibiltyService::purge() {
    if (!_instance) return;
    // The scheduled callback holds a bare `this`, so it has to be gone before the object is
    // deleted.
    _instance->stop();
    delete _instance;
    _instance = nullptr;
}

void BannerVisibiltyService::registerNodeClassWithOutBanner(
    const std::vector<std::string>& classNames) {
    _classesWithoutBanner.insert(_classesWithoutBanner.end(), classNames.begin(), classNames.end());
}

void BannerVisibiltyService::start() {
    engine::Director::getInstance()->getScheduler()->schedule(
        [this](float dt) { _schedule(dt); }, this, kCheckInterval,
        engine::Scheduler::kRepeatForever, 0, false, kScheduleKey);
    _print();
}

void BannerVisibiltyService::stop() {
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void BannerVisibiltyService::_schedule(float) {
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    // Between scenes the banner and the last outcome stay as they were.
    if (!scene) return;
    _hasNodeWithoutBanner = false;
    _checkNode(scene);
    // Sent on every check, not just when the outcome changes.
    if (_hasNodeWithoutBanner)
        AdvertiseAdapter::hideBannerAd();
    else
        AdvertiseAdapter::showBannerAd();
}

void BannerVisibiltyService::_checkNode(engine::Node* node) {
    // Ends the walk early: once one child has matched, the calls for its remaining siblings return
    // here.
    if (_hasNodeWithoutBanner) return;
    const std::string name = engine::ClassName::of(*node);
    // Names are compared exactly, so a class derived from Node is still searched. This test comes
    // before the registered names, so registering one of the skipped classes has no effect.
    if (contains(skippedClasses(), name)) return;
    if (contains(_classesWithoutBanner, name)) {
        _hasNodeWithoutBanner = true;
        return;
    }
    for (engine::Node* child : node->getChildren()) _checkNode(child);
}

void BannerVisibiltyService::_print() {
    for (const std::string& name : _classesWithoutBanner)
        engine::Log::print("%s : %s", "_print", ("nodeWithOutBanner:" + name).c_str());
}
