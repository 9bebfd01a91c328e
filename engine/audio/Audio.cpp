#include "audio/Audio.h"

#include "assets/Assets.h"
#include "assets/AudioAsset.h"
#include "audio/AudioDeck.h"
#include "audio/OggDecoder.h"
#include "audio/WaveDecoder.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <cstdio>
#include <cstdlib>

namespace Vantor {

Audio* Audio::instance = nullptr;

namespace {

// Escape ends the process with std::exit, so the Game (and this system) is never
// destroyed. Release the device from an exit handler then, before OpenAL's own
// clean-up complains about a device left open.
void CloseDeviceAtExit() {
    if (Audio::instance) Audio::instance->CloseDevice();
}

} // namespace

Audio::Audio() { instance = this; }

Audio::~Audio() {
    music = nullptr;
    decks.clear();
    decoders.factories.clear();
    CloseDevice();
    if (instance == this) instance = nullptr;
}

void Audio::OpenDevice() {
    if (device) return;
    device = alcOpenDevice(nullptr);
    if (device) {
        context = alcCreateContext(device, nullptr);
        if (context && !alcMakeContextCurrent(context)) {
            alcDestroyContext(context);
            context = nullptr;
        }
        if (!context) {
            alcCloseDevice(device);
            device = nullptr;
        }
    }
    if (!device) {
        std::fputs("failed to open sound device\n", stderr);
        return;
    }
    alcProcessContext(context);
    alGetError();
    static bool exitHandlerRegistered = false;
    if (!exitHandlerRegistered) exitHandlerRegistered = std::atexit(CloseDeviceAtExit) == 0;
}

void Audio::CloseDevice() {
    if (!device) return;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
}

void Audio::RegisterDecoders() {
    decoders.Register("ogg g2m", OggDecoder::Create);
    decoders.Register("wav wave", WaveDecoder::Create);
}

std::string Audio::RelativeName(const AudioAsset* asset) {
    size_t prefix = Assets::instance ? Assets::instance->contentPath.size() : 0;
    if (prefix > asset->filename.size()) prefix = 0;
    return asset->filename.substr(prefix);
}

AudioDeck* Audio::CreateDeck(AudioAsset* asset, int32_t loopsRemaining) {
    if (!asset) return nullptr;
    DecoderRegistry::Factory factory = decoders.Find(DecoderRegistry::ExtensionOf(RelativeName(asset)));
    if (!factory) return nullptr;
    std::unique_ptr<AudioDecoder> decoder = factory(asset);
    if (!decoder) return nullptr;
    // Before the first fill, so that a sound shorter than the buffer ring loops.
    decoder->loopsRemaining = loopsRemaining;
    decks.push_back(std::make_unique<AudioDeck>(std::move(decoder)));
    AudioDeck* deck = decks.back().get();
    deck->self = std::prev(decks.end());
    deck->Open();
    return deck;
}

void Audio::DestroyDeck(AudioDeck* deck) {
    if (music == deck) music = nullptr;
    decks.erase(deck->self);
}

AudioDeck* Audio::PlaySound(AudioAsset* asset, int loops, float volume, float pan, float pitch) {
    AudioDeck* deck = CreateDeck(asset, loops > 0 ? loops - 1 : AudioDecoder::kEndlessLoops);
    if (!deck) return nullptr;
    deck->SetVolume(volume);
    deck->SetPan(pan);
    deck->SetPitch(pitch);
    deck->freeAfterPlay = true;
    deck->Play();
    return deck;
}

AudioDeck* Audio::PlayMusic(AudioAsset* asset, float volume, uint32_t fadeIn) {
    StopMusic(fadeIn);
    AudioDeck* deck = CreateDeck(asset, AudioDecoder::kEndlessLoops);
    if (!deck) return nullptr;
    // The fade-in is set first, so that the music does not start at full volume.
    deck->fadeIn = fadeIn;
    deck->SetVolume(volume);
    deck->Play();
    music = deck;
    return deck;
}

void Audio::StopMusic(uint32_t fadeOut) {
    if (!music) return;
    AudioDeck* deck = music;
    music = nullptr;
    deck->freeAfterPlay = true;
    // A paused or finished deck's clock stands still and would never fade.
    if (fadeOut > 0 && !deck->paused) deck->FadeOut(fadeOut);
    else deck->Stop();
}

void Audio::Update() {
    for (auto it = decks.begin(); it != decks.end();) {
        // The update may destroy the deck.
        AudioDeck* deck = (it++)->get();
        deck->Update();
    }
}

void Audio::PauseAll() {
    paused = true;
    for (auto& deck : decks) deck->channel->Halt();
}

void Audio::ResumeAll() {
    for (auto& deck : decks)
        if (deck->channel->isOpen && deck->started && !deck->paused) deck->channel->Resume();
    paused = false;
}

} // namespace Vantor
