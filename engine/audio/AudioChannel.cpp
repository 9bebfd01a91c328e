/*
 * Wraps one OpenAL source that streams through a fixed ring of buffers, and keeps a millisecond
 * play clock beside it. Open creates the buffers and source only when a context exists and resets
 * the clock; each refill then asks FreeBuffers, calls UnqueueProcessed, writes `staging` and calls
 * Submit. Play, Halt and Resume move the source and the clock together, and GetPlayTime sums the
 * stretches between starts and halts. Close stops the clock, then stops, empties and deletes the
 * source and its buffers.
 */
#include "audio/AudioChannel.h"

#include "Platform.h"

#include <AL/alc.h>

namespace Vantor {

AudioChannel::~AudioChannel() { Close(); }

// Reads 0 when no Platform exists.
uint32_t AudioChannel::Now() { return Platform::instance ? Platform::instance->GetMilliseconds() : 0; }

ALenum AudioChannel::CheckError(const char* tag) {
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        // Only a real error is kept; AL_NO_ERROR leaves the previous record in place.
        lastError = error;
        lastErrorTag = tag;
    }
    return error;
}

void AudioChannel::Open(int32_t channels, int32_t rate, int32_t bits) {
    if (isOpen) return;
    // Bit depths other than 8 count as 16; other channel counts keep the previous format.
    if (channels == 1) format = bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    else if (channels == 2) format = bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
    // Decided again on every Open from the current context.
    silent = alcGetCurrentContext() == nullptr;
    if (!silent) {
        if (!staging) staging = std::make_unique<uint8_t[]>(kBufferBytes);
        // Clears errors left by earlier calls, so each later tag names its own call.
        CheckError("unk");
        alGenBuffers(kBufferCount, buffers);
        CheckError("opengenbuf");
        alGenSources(1, &source);
        CheckError("opengensource");
        alSourcei(source, AL_BUFFER, 0);
        CheckError("buffer reset");
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_GAIN, 1.0f);
        alSourcef(source, AL_PITCH, 1.0f);
        alSourcei(source, AL_LOOPING, AL_FALSE);
        CheckError("opensetsource");
        // Relative to the listener and without distance attenuation, the x
        // position acts as a plain pan.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        CheckError("opensetsource2");
    }
    gain = 1.0f;
    sampleRate = rate;
    // A reopened channel starts with an empty ring and a zeroed clock.
    queuedCount = 0;
    isOpen = true;
    started = false;
    running = false;
    playedTime = startTime = stopTime = 0;
}

void AudioChannel::Close() {
    if (!isOpen) return;
    // The clock stops at close, so GetPlayTime stays frozen afterwards.
    if (running) {
        running = false;
        stopTime = Now();
    }
    if (!silent) {
        CheckError("preclose");
        alSourceStop(source);
        CheckError("stop");
        // Buffers still queued on a source cannot be deleted, so they are unqueued first.
        Empty();
        alDeleteSources(1, &source);
        CheckError("deletesources");
        alDeleteBuffers(kBufferCount, buffers);
        CheckError("deletebuffers");
        source = 0;
        currentBuffer = 0;
    }
    isOpen = false;
}

void AudioChannel::Empty() {
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    CheckError("emptystart");
    // The queued count is read once, then buffers come off one at a time.
    for (ALint i = 0; i < queued; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
    }
    CheckError("empty");
}

void AudioChannel::Play() {
    if (!silent) {
        alSourcePlay(source);
        CheckError("play");
    }
    started = true;
    running = true;
    // playedTime is not reset here; only Open zeroes it.
    startTime = Now();
}

void AudioChannel::Halt() {
    // A second Halt would overwrite stopTime and lose the stretch already counted.
    if (!running) return;
    if (!silent) alSourcePause(source);
    running = false;
    stopTime = Now();
}

void AudioChannel::Resume() {
    if (running) return;
    if (!silent) alSourcePlay(source);
    running = true;
    // Adds the stretch that just ended: started at 1000 and halted at 1500 adds 500; resumed at
    // 2000, the play time at 2300 is 800.
    playedTime += stopTime - startTime;
    startTime = Now();
}

bool AudioChannel::IsPlaying() const {
    if (!isOpen) return false;
    if (silent) return running;
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

uint32_t AudioChannel::GetPlayTime() const {
    if (!started) return playedTime;
    // Unsigned subtraction stays correct across a wrap of the millisecond clock.
    if (running) return playedTime + (Now() - startTime);
    return playedTime + (stopTime - startTime);
}

void AudioChannel::SetGain(float value) {
    gain = value;
    if (isOpen && !silent) alSourcef(source, AL_GAIN, value);
}

void AudioChannel::SetPitch(float value) {
    if (isOpen && !silent) alSourcef(source, AL_PITCH, value);
}

void AudioChannel::SetPan(float pan) {
    if (isOpen && !silent) alSource3f(source, AL_POSITION, pan, 0.0f, 0.0f);
}

int32_t AudioChannel::FreeBuffers() {
    if (!isOpen || silent) return 0;
    // Before the ring is full the unused buffers count: with one queued, 2 are free.
    if (queuedCount < kBufferCount) return kBufferCount - queuedCount;
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    CheckError("getbuffer");
    return processed;
}

void AudioChannel::UnqueueProcessed() {
    // While fresh buffers remain there is nothing to unqueue.
    if (queuedCount < kBufferCount) return;
    alSourceUnqueueBuffers(source, 1, &currentBuffer);
    CheckError("getbuffer");
}

void AudioChannel::Submit() {
    // The first three submits take fresh buffers in order; afterwards currentBuffer is reused, so
    // UnqueueProcessed must run before each Submit.
    ALuint buffer = queuedCount < kBufferCount ? buffers[queuedCount++] : currentBuffer;
    alBufferData(buffer, format, staging.get(), static_cast<ALsizei>(kBufferBytes), sampleRate);
    CheckError("lockbd");
    alSourceQueueBuffers(source, 1, &buffer);
    CheckError("lockqb");
}

} // namespace Vantor
