#pragma once

#include "audio/DecoderRegistry.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include <AL/alc.h>

namespace Vantor {

class AudioAsset;
class AudioDeck;

// Plays sound files through OpenAL. Every playing sound is an AudioDeck in one
// list owned here; the frame loop advances every deck once per frame. Without a
// sound device the game runs silent: decks still keep their play-time clocks
// but decode nothing.
class Audio {
public:
    static Audio* instance;

    // Every existing deck, in creation order.
    std::list<std::unique_ptr<AudioDeck>> decks;
    // All sources are halted because the game window is not the active one.
    bool paused = false;
    // The deck started by PlayMusic, or null.
    AudioDeck* music = nullptr;
    // Extension -> decoder factory.
    DecoderRegistry decoders;

    Audio();
    // Frees every deck (giving the decoders' asset references back), the
    // registry, and then the OpenAL context and device.
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the default OpenAL device; without one, says so on standard error
    // and carries on silent.
    void OpenDevice();
    bool HasDevice() const { return context != nullptr; }
    // "ogg g2m" -> OggDecoder, "wav wave" -> WaveDecoder.
    void RegisterDecoders();

    // A one-shot deck that frees itself when it finishes or is stopped. loops:
    // 1 plays once, n plays n times, 0 repeats until stopped. Null for a null
    // or undecodable asset.
    AudioDeck* PlaySound(AudioAsset* asset, int loops = 0, float volume = 1.0f, float pan = 0.0f,
                         float pitch = 1.0f);
    // Replaces the music (the old one fades out over `fadeIn`) with an endless
    // deck fading in over `fadeIn` ms. Null for a null or undecodable asset.
    AudioDeck* PlayMusic(AudioAsset* asset, float volume, uint32_t fadeIn);
    // Fades the music out over `fadeOut` ms and frees it, or frees it at once for 0.
    void StopMusic(uint32_t fadeOut);
    // A deck for the asset, chosen by its extension, with its buffers filled
    // but not playing; `loopsRemaining` as the decoder counts them.
    AudioDeck* CreateDeck(AudioAsset* asset, int32_t loopsRemaining = 0);
    // Unlinks and deletes the deck.
    void DestroyDeck(AudioDeck* deck);

    void Update();
    void PauseAll();
    void ResumeAll();

    // Releases the context and closes the device; safe to call twice.
    void CloseDevice();

private:
    // The asset's file name relative to the content path.
    static std::string RelativeName(const AudioAsset* asset);

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

} // namespace Vantor
