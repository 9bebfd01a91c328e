#pragma once

#include <cstdint>

namespace Vantor {

class AudioAsset;
class AudioDeck;

// Plays sound files through OpenAL. Every playing sound is an AudioDeck in one
// list owned here; the frame loop advances every deck once per frame.
class Audio {
public:
    static Audio* instance;

    bool paused = false;
    AudioDeck* music = nullptr;

    Audio();
    ~Audio();

    void OpenDevice();
    void RegisterDecoders();

    AudioDeck* PlaySound(AudioAsset* asset, int loops = 0, float volume = 1.0f, float pan = 0.0f,
                         float pitch = 1.0f);
    AudioDeck* PlayMusic(AudioAsset* asset, float volume, uint32_t fadeIn);
    void StopMusic(uint32_t fadeOut);
    AudioDeck* CreateDeck(AudioAsset* asset);

    void Update();
    void PauseAll();
    void ResumeAll();
};

} // namespace Vantor
