#pragma once
// The process's heap towards the system.

namespace engine::Memory {

// Hands the heap's free pages back to the system, so that memory let go of (a finished
// game's board, its pictures) leaves the resident size too. Costs a walk of the free
// lists: for moments such as arriving home, not for every frame.
void ReturnFreePages();

} // namespace engine::Memory
