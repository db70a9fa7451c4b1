#pragma once
#include <string>

namespace platform::events {

class EventDispatcher;

// An event: its type name, the dispatcher it was sent to, and the flags listeners set.
class Event {
public:
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";
    static constexpr const char* MOUSE_LEAVE = "mouseLeave";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false);
    virtual ~Event();
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& get_type() const { return type_; }
    bool get_bubbles() const { return bubbles_; }
    bool get_cancelable() const { return cancelable_; }
    // The dispatcher the event was sent to; null before dispatch. While a bubbling event climbs the
    // display tree, currentTarget is the object whose listeners run.
    EventDispatcher* get_target() const { return target_; }
    EventDispatcher* get_currentTarget() const { return currentTarget_; }

    // No later listener of this dispatch is called.
    void stopImmediatePropagation() { stoppedImmediate_ = stopped_ = true; }
    // A bubbling event goes no further up the display tree once the current object's listeners ran.
    void stopPropagation() { stopped_ = true; }
    // Only a cancelable event can be prevented.
    void preventDefault() {
        if (cancelable_) defaultPrevented_ = true;
    }
    bool isDefaultPrevented() const { return defaultPrevented_; }
    bool isImmediatePropagationStopped() const { return stoppedImmediate_; }
    bool isPropagationStopped() const { return stopped_; }

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    bool cancelable_;
    bool stopped_ = false;
    bool stoppedImmediate_ = false;
    bool defaultPrevented_ = false;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
};

}  // namespace platform::events
