#pragma once
// A packaged sound effect, found by resource path ("Audios/jigsaw_up", as ".wav" or
// ".ogg"). The decoded samples are owned by the clip and freed with it. Decoding needs
// an open audio device, so a clip loaded while none is open is decoded on its first
// play after one opens (until then it plays silently).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    // Empty (with a warning in the log) when no such resource exists or, with a device
    // open, when it cannot be decoded.
    static std::optional<AudioClip> Load(std::string_view path);

    AudioClip(AudioClip&&) noexcept = default;
    AudioClip& operator=(AudioClip&&) noexcept = default;
    ~AudioClip();

    // The resource path it was loaded by.
    const std::string& name() const { return clipName; }
    const std::filesystem::path& file() const { return clipFile; }

private:
    friend class AudioDevice;
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };

    AudioClip(std::string name, std::filesystem::path file);
    // The samples for the open device, decoded on first use; null while no device is
    // open or when decoding fails.
    Mix_Chunk* Chunk() const;

    std::string clipName;
    std::filesystem::path clipFile;
    mutable std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
};

} // namespace engine
