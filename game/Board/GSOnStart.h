#pragma once
// The game start state: creates, replaces or reuses the picture's progress record,
// computes the board bounds, restores the saved pieces (at once, or as an animation
// for a finished puzzle) and hands over to play or to completion.

#include "Board/GameStatusBase.h"
#include "engine/scene/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct JigsawProgress;
struct JigsawProgresses;
struct Played;
class JigsawCellGroup;

namespace engine {
class Routine;
}

class GSOnStart : public GameStatusBase {
public:
    static constexpr float kMoveSeconds = 0.1f;
    static constexpr float kSettleSeconds = 0.5f;

    explicit GSOnStart(std::shared_ptr<Context> shared);

    static inline bool isGameOver = false;
    // The split-screen region of the stored record.
    static inline int currentId = 0;
    float nx = 0;
    float px = 0;
    float ny = 0;
    float py = 0;

    void Handle(GameStatus& status, std::shared_ptr<Context> shared) override;

    // The restore routine, run on the procedure host.
    engine::Routine Reset(std::string pictureId);
    // Snaps a restored group to its place (when unturned), or links it with every
    // fitting neighbour.
    void RightPos(JigsawCellGroup& group);
    bool CheckGameOver() const;

    // Played.type of a mode.
    static int TypeOf(bool split, bool rotation) { return (split ? 2 : 0) + (rotation ? 1 : 0); }

private:
    using Board = std::map<int, engine::Ref<JigsawCellGroup>>;
    static bool BoardGone(const std::weak_ptr<const int>& alive, const Board& board);
    // The saved positions moved into the area of the board's piece places.
    static JigsawProgresses OnBoard(const Board& board, JigsawProgresses saved);
    void RestoreAtOnce(const Board& board, const JigsawProgresses& saved);
    // Starts the move of one saved piece's group back to its place; false when the
    // entry names no group.
    bool AnimateBack(const Board& board, const JigsawProgress& entry, const std::shared_ptr<int>& moving);
    void TurnAtRandom() const;
    void Resume(const Played& record);
    void StartAfresh(const Played& record, bool replace);
    // Bounds of the first pieces' correct positions; false when the region asked for
    // does not exist.
    bool ComputeBounds(bool split, int region);
    void CopyBounds() const;
    // Loose groups restored so far, for their depths.
    int looseRestored = 0;
};
