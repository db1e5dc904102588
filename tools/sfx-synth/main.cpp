// sfx-synth OUTDIR: writes the game's sound effects as 16-bit 44.1 kHz mono WAV files.
// Output is deterministic (fixed noise seeds), so rerunning leaves the files unchanged.

#include <filesystem>
#include <iostream>

#include "Sounds.h"
#include "WavFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sfx-synth OUTDIR\n";
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    if (error) {
        std::cerr << "cannot create " << outDir.string() << ": " << error.message() << "\n";
        return 1;
    }
    for (const sfx::Sound& sound : sfx::MakeSounds()) {
        const auto path = outDir / (sound.name + ".wav");
        if (!sfx::WavFile::Write(path, sound.signal)) {
            std::cerr << "cannot write " << path.string() << "\n";
            return 1;
        }
        std::cout << path.string() << " " << sound.signal.size() << " samples\n";
    }
    return 0;
}
