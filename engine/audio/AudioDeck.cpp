#include "audio/AudioDeck.h"

#include "audio/Audio.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace Vantor {

AudioDeck::AudioDeck(std::unique_ptr<AudioDecoder> decoder)
    : decoder(std::move(decoder)), channel(std::make_unique<AudioChannel>()) {}

// The channel closes before the decoder lets go of its stream and asset.
AudioDeck::~AudioDeck() { channel.reset(); }

void AudioDeck::Open() {
    if (channel->isOpen) channel->Close();
    bytesPerFrame = (decoder->bitsPerSample == 16 ? 2 : 1) * decoder->channels;
    started = false;
    paused = false;
    finished = false;
    decoder->finished = false;
    tailBuffers = kTailBuffers;
    loopsAtStart = decoder->loopsRemaining;
    channel->Open(decoder->channels, decoder->sampleRate, decoder->bitsPerSample);
    // Without sound nothing is decoded: the position lives on in basePosition.
    if (channel->silent) decoder->seekMs = AudioDecoder::kNoSeek;
    // A freshly opened deck is not finished, so this fill cannot end it.
    Refill();
    if (volume != channel->gain) channel->SetGain(volume);
    channel->SetPitch(pitch);
    channel->SetPan(pan);
}

void AudioDeck::Play() {
    paused = false;
    if (!channel->isOpen) {
        // After Stop or the end of the sound: from the start, unless a seek is pending.
        if (decoder->seekMs == AudioDecoder::kNoSeek) decoder->seekMs = 0;
        uint32_t position = static_cast<uint32_t>(decoder->seekMs);
        Open();
        basePosition = position;
    }
    if (!channel->IsPlaying()) {
        if (!started) channel->Play();
        else channel->Resume();
    }
    started = true;
    if (Audio::instance && Audio::instance->paused) channel->Halt();
}

void AudioDeck::Pause() {
    paused = true;
    channel->Halt();
    fadeOutStart = fadeOutEnd = 0;
}

void AudioDeck::Stop() {
    paused = true;
    finished = true;
    started = false;
    channel->Close();
    if (freeAfterPlay) {
        Destroy();
        return;
    }
    fadeOutStart = fadeOutEnd = 0;
}

void AudioDeck::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    // The end of a fade-out is left to the frame's update, so that setting a
    // volume never destroys the deck under its caller.
    UpdateGain();
}

void AudioDeck::SetPan(float value) {
    pan = std::clamp(value, -1.0f, 1.0f);
    channel->SetPan(pan);
}

void AudioDeck::SetPitch(float value) {
    pitch = std::clamp(value, 0.5f, 2.0f);
    channel->SetPitch(pitch);
}

void AudioDeck::FadeOut(uint32_t ms) {
    if (ms == 0) {
        Stop();
        return;
    }
    // A start of 0 would read as "no fade-out": a deck faded before it has
    // played a millisecond starts fading at 1.
    fadeOutStart = std::max<uint32_t>(channel->GetPlayTime(), 1);
    fadeOutEnd = fadeOutStart + ms;
}

void AudioDeck::Update() {
    if (paused) {
        if (channel->IsPlaying()) channel->Halt();
        return;
    }
    // A halt for the inactive window is not an underrun.
    bool systemPaused = Audio::instance && Audio::instance->paused;
    if (started && !systemPaused && !decoder->finished && !channel->IsPlaying()) {
        if (RecoverFromUnderrun()) return;
    }
    if (decoder->seekMs != AudioDecoder::kNoSeek) {
        bool wasStarted = started;
        uint32_t position = static_cast<uint32_t>(decoder->seekMs);
        Open();
        basePosition = position;
        if (wasStarted) Play();
    }
    if (PlayOutSilently()) return;
    if (UpdateGain()) {
        fadeOutStart = fadeOutEnd = 0;
        Stop();
        return;
    }
    Refill();
}

// The buffers ran dry (a long stall): continue where the sound would be now had
// it kept playing, so that it stays in step with the clock. The channel keeps
// its clock across the reopening, because fades and the game's music clock
// run on it.
bool AudioDeck::RecoverFromUnderrun() {
    const uint32_t clock = channel->GetPlayTime();
    const int32_t loops = loopsAtStart;
    uint64_t position = static_cast<uint64_t>(basePosition) + clock;
    const uint32_t length = decoder->lengthMs;
    if (length > 0) {
        const uint64_t plays = position / length;
        if (loops >= 0) {
            // A sound whose plays should all have ended during the stall has ended.
            if (plays > static_cast<uint64_t>(loops)) return Finish();
            decoder->loopsRemaining = loops - static_cast<int32_t>(plays);
        }
        position %= length;
    }
    decoder->seekMs = static_cast<int32_t>(std::min<uint64_t>(position, INT32_MAX));
    Open();
    channel->playedTime = clock;
    loopsAtStart = loops;
    Play();
    return false;
}

bool AudioDeck::UpdateGain() {
    if (paused) return false;
    float target = volume;
    bool fadeOutOver = false;
    if (fadeIn != 0 || fadeOutStart != 0) {
        uint32_t t = channel->GetPlayTime();
        float factor = 1.0f;
        if (fadeIn > 0 && t < fadeIn) factor = static_cast<float>(t) / static_cast<float>(fadeIn);
        if (fadeOutStart > 0 && t > fadeOutStart) {
            factor *= 1.0f - static_cast<float>(t - fadeOutStart) / static_cast<float>(fadeOutEnd - fadeOutStart);
            if (t > fadeOutEnd) fadeOutOver = true;
        }
        target = volume * std::clamp(factor, 0.0f, 1.0f);
        if (fadeIn > 0 && t > fadeIn) fadeIn = 0;
    }
    if (fadeOutOver) return true;
    if (channel->isOpen && target != channel->gain) channel->SetGain(target);
    return false;
}

// Without a sound device nothing is decoded; a sound with a known length and a
// known number of plays ends when its clock has run through them, any other
// ends at once, and an endless one runs on.
bool AudioDeck::PlayOutSilently() {
    if (!channel->silent || !channel->isOpen || !started) return false;
    uint32_t length = decoder->lengthMs;
    if (length > 0) {
        if (loopsAtStart < 0) return false;
        uint64_t total = static_cast<uint64_t>(length) * (static_cast<uint64_t>(loopsAtStart) + 1);
        if (static_cast<uint64_t>(basePosition) + channel->GetPlayTime() < total) return false;
    }
    return Finish();
}

bool AudioDeck::Refill() {
    int32_t freeBuffers = channel->FreeBuffers();
    if (freeBuffers == 0) {
        if (finished && freeAfterPlay) {
            Destroy();
            return true;
        }
        return false;
    }
    for (int32_t i = 0; i < freeBuffers; ++i) {
        if (decoder->finished) {
            if (tailBuffers > 0) --tailBuffers;
            // The third buffer after the end is free: the last sample has been heard.
            if (tailBuffers == 0 && !finished) return Finish();
        }
        channel->UnqueueProcessed();
        FillStaging();
        channel->Submit();
    }
    return false;
}

void AudioDeck::FillStaging() {
    uint8_t* staging = channel->staging.get();
    std::memset(staging, decoder->bitsPerSample == 8 ? 128 : 0, AudioChannel::kBufferBytes);
    if (decoder->finished) return;
    uint32_t chunk = static_cast<uint32_t>(bytesPerFrame) * kDecodeFrames;
    uint32_t filled = 0;
    while (filled < AudioChannel::kBufferBytes) {
        uint32_t n = decoder->ReadData(std::min(chunk, AudioChannel::kBufferBytes - filled), staging + filled);
        filled += n;
        if (decoder->finished || n == 0) break;
    }
}

bool AudioDeck::Finish() {
    finished = true;
    paused = true;
    channel->Close();
    if (freeAfterPlay) {
        Destroy();
        return true;
    }
    return false;
}

void AudioDeck::Destroy() {
    if (Audio::instance) Audio::instance->DestroyDeck(this);
}

} // namespace Vantor
