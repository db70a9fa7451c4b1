#include "platform/media/Audio.h"

#include "platform/Lib.h"
#include "platform/events/Event.h"
#include "platform/media/SoundChannel.h"

namespace platform::media {

namespace {
// The device is declared after the mixer so that it closes (and its audio thread stops) first.
struct State {
    Mixer mixer;
    std::unique_ptr<AudioDevice> device;
};

State& state() {
    static State s;
    return s;
}
}  // namespace

Mixer& Audio::mixer() { return state().mixer; }

void Audio::setDevice(std::unique_ptr<AudioDevice> device) {
    State& s = state();
    s.device.reset();  // the old device stops feeding before the new one starts
    s.device = std::move(device);
    if (s.device) {
        s.mixer.setDeviceRate(s.device->rate());
        s.device->start(s.mixer);
    }
}

AudioDevice* Audio::device() { return state().device.get(); }

void Audio::beforeFrame() {
    State& s = state();
    if (s.device) s.device->beforeFrame();
    dispatchEnded();
}

void Audio::dispatchEnded() {
    for (auto& voice : state().mixer.takeEnded()) {
        auto channel = voice->owner.lock();
        if (!channel || voice->stopped) continue;
        Lib::guard([&] {
            events::Event e(events::Event::SOUND_COMPLETE);
            channel->dispatchEvent(e);
        });
    }
}

void Audio::shutdown() {
    State& s = state();
    s.device.reset();
    s.mixer.clear();
}

}  // namespace platform::media
