/*
 * Stamps the director's clock on arrival and measures the settling time from that stamp.
 */
#include "framework/PressGuard.h"

#include "engine/scene/Director.h"

void PressGuard::arrive() {
    _arrivedAt = engine::Director::getInstance()->getTotalTime();
}

bool PressGuard::isSettled() const {
    return engine::Director::getInstance()->getTotalTime() - _arrivedAt >= kSettleSec;
}
