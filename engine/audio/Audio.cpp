#include "audio/Audio.h"

namespace Vantor {

Audio* Audio::instance = nullptr;

Audio::Audio() { instance = this; }

Audio::~Audio() {
    if (instance == this) instance = nullptr;
}

void Audio::OpenDevice() {}

void Audio::RegisterDecoders() {}

void Audio::Update() {}

void Audio::PauseAll() { paused = true; }

void Audio::ResumeAll() { paused = false; }

} // namespace Vantor
