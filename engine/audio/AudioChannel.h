#pragma once

#include <cstdint>
#include <memory>

#include <AL/al.h>

namespace Vantor {

// One OpenAL source with a ring of three buffers, and the play-time clock of
// the sound on it. The clock runs on the engine's millisecond clock
// (Platform::GetMilliseconds), so a test with a virtual clock controls it.
//
// Without an OpenAL context (no sound device) a channel is "silent": it makes
// no OpenAL calls and has no buffers, but its clock runs exactly as it would
// with sound, because the game keeps time by it.
class AudioChannel {
public:
    static constexpr int kBufferCount = 3;
    static constexpr uint32_t kBufferBytes = 65536;

    // Play time accumulated before the latest start, in ms.
    uint32_t playedTime = 0;
    // Engine time of the latest start and of the latest halt.
    uint32_t startTime = 0;
    uint32_t stopTime = 0;

    ALuint buffers[kBufferCount] = {};
    ALuint source = 0;
    ALenum format = AL_FORMAT_STEREO16;
    // The buffer most recently unqueued for refilling.
    ALuint currentBuffer = 0;
    int32_t sampleRate = 0;
    bool isOpen = false;
    // Played at least once since opening.
    bool started = false;
    // Buffers queued so far, counting up to kBufferCount.
    int32_t queuedCount = 0;
    // PCM assembly area for one buffer; allocated on the first open with sound.
    std::unique_ptr<uint8_t[]> staging;
    // The last gain given to the source.
    float gain = 1.0f;

    // No OpenAL context at the latest Open.
    bool silent = false;
    // The clock is running: played or resumed, and not halted since.
    bool running = false;
    // The latest OpenAL error seen (0 = none) and the tag of the check that saw it.
    ALenum lastError = AL_NO_ERROR;
    const char* lastErrorTag = "";

    AudioChannel() = default;
    ~AudioChannel();
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    // Nothing happens if already open.
    void Open(int32_t channels, int32_t rate, int32_t bits);
    void Close();

    void Play();
    // Stops the clock and pauses the source (it continues where it was).
    void Halt();
    // Restarts a halted clock and source.
    void Resume();
    // The source is really playing (with sound) or the clock runs (silent).
    bool IsPlaying() const;
    // Play time in ms since the channel was opened, pauses not counted.
    uint32_t GetPlayTime() const;

    void SetGain(float value);
    void SetPitch(float value);
    // Pan as a position on the x axis (OpenAL places only mono sounds).
    void SetPan(float pan);

    // Buffers that may be (re)filled now: the never-used ones, then the processed ones.
    int32_t FreeBuffers();
    // When the ring is full, takes one processed buffer off the source into currentBuffer.
    void UnqueueProcessed();
    // Uploads the whole staging area into the next buffer and queues it.
    void Submit();

    // Reads and clears the OpenAL error state, remembering an error under `tag`.
    ALenum CheckError(const char* tag);
    // The engine's millisecond clock.
    static uint32_t Now();

private:
    void Empty();
};

} // namespace Vantor
