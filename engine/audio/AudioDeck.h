#pragma once

#include "audio/AudioChannel.h"
#include "audio/AudioDecoder.h"

#include <cstdint>
#include <list>
#include <memory>

namespace Vantor {

// One playing sound: a decoder producing PCM, the channel it streams into, and
// the sound's volume, pan, pitch and fades. Decks belong to the Audio system
// and are made by Audio::CreateDeck, PlaySound or PlayMusic. A deck marked
// `freeAfterPlay` destroys itself when it finishes or is stopped: the pointer
// a caller holds is then no longer valid.
class AudioDeck {
public:
    static constexpr int32_t kTailBuffers = 3;
    // Frames decoded per read while refilling.
    static constexpr uint32_t kDecodeFrames = 576;

    std::unique_ptr<AudioDecoder> decoder;
    std::unique_ptr<AudioChannel> channel;
    bool freeAfterPlay = false;
    // Not to be playing.
    bool paused = false;
    // Play has been called since the channel was (re)opened.
    bool started = false;
    // The data has been played out, or the deck was stopped.
    bool finished = false;
    float volume = 1.0f;
    float pan = 0.0f;
    float pitch = 1.0f;
    // Length of the fade-in from the start of play, in ms; 0 = none.
    uint32_t fadeIn = 0;
    // Fade-out from and to these channel play times, in ms; 0 = none.
    uint32_t fadeOutStart = 0;
    uint32_t fadeOutEnd = 0;
    int32_t bytesPerFrame = 4;
    // Silent buffers still to queue after the decoder's end.
    int32_t tailBuffers = kTailBuffers;
    // Position in the sound, in ms, at which the channel's clock reads 0.
    uint32_t basePosition = 0;
    // The decoder's loopsRemaining when the channel's clock read 0.
    int32_t loopsAtStart = 0;

    // Use Audio::CreateDeck: it puts the deck into the Audio system's list.
    explicit AudioDeck(std::unique_ptr<AudioDecoder> decoder);
    ~AudioDeck();
    AudioDeck(const AudioDeck&) = delete;
    AudioDeck& operator=(const AudioDeck&) = delete;

    // (Re)opens the channel at the decoder's position and fills its buffers.
    void Open();
    void Play();
    void Pause();
    // Closes the channel; destroys a freeAfterPlay deck at once.
    void Stop();
    void SetVolume(float value);
    void SetPan(float value);
    void SetPitch(float value);
    // Fades to silence over `ms` of play time, then stops; 0 stops at once.
    void FadeOut(uint32_t ms);
    // Once per frame: underruns, seeks, gain and fades, refilling, the end.
    void Update();

    // Where the deck sits in the Audio system's list.
    std::list<std::unique_ptr<AudioDeck>>::iterator self;

private:
    // Each returns true when the deck has destroyed itself.
    bool UpdateGain();
    bool Refill();
    bool Finish();
    bool PlayOutSilently();
    bool RecoverFromUnderrun();

    void FillStaging();
    void Destroy();
};

} // namespace Vantor
