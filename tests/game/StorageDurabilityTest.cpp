// The saved game survives being killed at any moment: a child plays a stream of store
// writes (drops, picture starts and restarts) and reports each one the moment it
// returns; the parent kills it with SIGKILL at a random point, inside writes as well
// as between them, then checks the reopened store against the reported writes: all of
// them are there but for the last drop, whose commit may still have been on its way.

#include "Storage/PlayerSingle.h"
#include "engine/prefs/Preferences.h"

#include "StoreFixture.h"
#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <poll.h>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using engine::Preferences;

namespace {

constexpr int kPictures = 3;
constexpr int kPieces = 40;

// One write of the stream: a picture's (re)start, or a drop of one piece or of a group
// of three pieces at x = step.
struct Op {
    int picture = 0;
    int piece = -1; // -1: the picture is started afresh (its positions cleared)
    int count = 1;  // pieces piece, piece + 1, ... (mod kPieces)
};

// Step s of the stream is ops[s - 1]; the child and the parent make the same one.
std::vector<Op> Stream(unsigned seed, int length) {
    std::mt19937 random(seed);
    std::vector<Op> ops;
    std::set<int> started;
    for (int step = 1; step <= length; ++step) {
        const int picture = static_cast<int>(random() % kPictures);
        const int piece = static_cast<int>(random() % kPieces);
        if (step % 7 == 1 || !started.contains(picture)) {
            started.insert(picture);
            ops.push_back({picture, -1, 0});
        } else {
            ops.push_back({picture, piece, step % 5 == 0 ? 3 : 1});
        }
    }
    return ops;
}

// Piece -> (x, y) of one picture.
using Positions = std::map<int, std::pair<float, float>>;

// The positions of `picture` that the first `steps` writes of the stream leave.
Positions PositionsAfter(const std::vector<Op>& ops, int steps, int picture) {
    Positions positions;
    for (int step = 1; step <= std::min(steps, static_cast<int>(ops.size())); ++step) {
        const Op& op = ops[static_cast<std::size_t>(step - 1)];
        if (op.picture != picture)
            continue;
        if (op.piece < 0)
            positions.clear();
        for (int k = 0; k < op.count && op.piece >= 0; ++k)
            positions[(op.piece + k) % kPieces] = {static_cast<float>(step), -static_cast<float>(step)};
    }
    return positions;
}

// The step of each write once it has returned; fixed size, so each report reaches the
// pipe whole.
using Ack = int;

std::string PictureId(int picture) {
    return "pic" + std::to_string(picture);
}

[[noreturn]] void PlayUntilKilled(const std::filesystem::path& dir, int out, const std::vector<Op>& ops) {
    if (!Preferences::Open(dir))
        _exit(3);
    Ack ready = 0;
    (void)!write(out, &ready, sizeof ready);
    for (int step = 1; step <= static_cast<int>(ops.size()); ++step) {
        const Op& op = ops[static_cast<std::size_t>(step - 1)];
        const std::string id = PictureId(op.picture);
        if (op.piece < 0) {
            PlayerSingle::RemoveHistoryData(id);
            PlayerSingle::AddHistoryData({1, id, 24, 0, 0.f, false, 0});
        } else {
            const float x = static_cast<float>(step);
            std::vector<JigsawProgress> pieces;
            for (int k = 0; k < op.count; ++k)
                pieces.push_back({(op.piece + k) % kPieces, {x, -x, -1}});
            PlayerSingle::SetPlayedProgress(id, pieces);
        }
        (void)!write(out, &step, sizeof step);
    }
    _exit(4); // the stream ran out before the kill
}

using DurabilityTest = StoreFixture;

TEST_F(DurabilityTest, EveryAcknowledgedWriteSurvivesAKillAtAnyMoment) {
    std::mt19937 random(20261225);
    for (int trial = 0; trial < 16; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        Preferences::Close();
        std::filesystem::remove_all(dir_);
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const std::vector<Op> ops = Stream(static_cast<unsigned>(random()), 50000);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(pipeEnds[0]);
            PlayUntilKilled(dir_, pipeEnds[1], ops);
        }
        close(pipeEnds[1]);
        fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);

        // Reads reports until the kill time, kills, then drains what was reported before.
        std::vector<Ack> acks; // the first is the child's ready report
        auto drain = [&] {
            Ack ack = 0;
            while (read(pipeEnds[0], &ack, sizeof ack) == static_cast<ssize_t>(sizeof ack))
                acks.push_back(ack);
        };
        const auto killAfter = std::chrono::microseconds(2000 + random() % 60000);
        auto started = std::chrono::steady_clock::time_point{};
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < giveUp) {
            pollfd entry{pipeEnds[0], POLLIN, 0};
            poll(&entry, 1, 1);
            const std::size_t before = acks.size();
            drain();
            if (before == 0 && !acks.empty())
                started = std::chrono::steady_clock::now(); // the child's store is open
            if (started != std::chrono::steady_clock::time_point{} &&
                std::chrono::steady_clock::now() - started >= killAfter)
                break;
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exit status " << WEXITSTATUS(status);
        drain();
        close(pipeEnds[0]);
        ASSERT_FALSE(acks.empty());

        // What the acknowledged writes leave, and the one write that may have
        // committed without its report: the step after the last reported one.
        const int lastStep = acks.back();
        ASSERT_LT(lastStep, static_cast<int>(ops.size()));
        const Op& pending = ops[static_cast<std::size_t>(lastStep)];
        std::set<int> startedPictures;
        for (int step = 1; step <= lastStep; ++step)
            if (const Op& op = ops[static_cast<std::size_t>(step - 1)]; op.piece < 0)
                startedPictures.insert(op.picture);
        // A drop's save is committed by the store's writer after the drop has returned,
        // one at a time: the kill may also take the last acknowledged drop, never more.
        std::vector<int> possibleSteps{lastStep, lastStep + 1};
        if (lastStep > 1 && ops[static_cast<std::size_t>(lastStep - 1)].piece >= 0)
            possibleSteps.push_back(lastStep - 1);

        ASSERT_TRUE(Preferences::Open(dir_));
        EXPECT_EQ(Preferences::TakeTrouble(), Preferences::Trouble::None);
        const auto history = PlayerSingle::GetHistoryData().history;
        // History and records agree: each picture named once, each with both records,
        // and no records of pictures the history does not name.
        EXPECT_EQ(std::set<std::string>(history.begin(), history.end()).size(), history.size());
        for (int picture = 0; picture < kPictures; ++picture) {
            const std::string id = PictureId(picture);
            const bool named = std::find(history.begin(), history.end(), id) != history.end();
            EXPECT_EQ(named, Preferences::HasKey("palyer_played_" + id)) << id;
            EXPECT_EQ(named, Preferences::HasKey("palyer_progress_" + id)) << id;
            // A restart is a removal and a new start, two commits: the pending one may
            // have done only the first.
            const bool pendingRestart = pending.picture == picture && pending.piece < 0;
            if (startedPictures.contains(picture) && !pendingRestart) {
                EXPECT_TRUE(named) << id << " was started and acknowledged";
            }
        }
        // Each picture's saved positions are the ones the stream leaves after one of
        // those steps: nothing acknowledged before them is lost, nothing is out of order.
        for (int picture = 0; picture < kPictures; ++picture) {
            Positions saved;
            for (const JigsawProgress& p : PlayerSingle::GetPlayedProgress(PictureId(picture)).progress)
                saved[p.id] = {p.pos.x, p.pos.y};
            const bool matches = std::any_of(possibleSteps.begin(), possibleSteps.end(), [&](int steps) {
                return saved == PositionsAfter(ops, steps, picture);
            });
            EXPECT_TRUE(matches) << PictureId(picture) << ": " << saved.size()
                                 << " saved positions, not the stream's after step " << lastStep - 1 << ", "
                                 << lastStep << " or " << lastStep + 1;
        }
    }
}

} // namespace
