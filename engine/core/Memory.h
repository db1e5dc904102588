#pragma once
// The process's heap towards the system.

namespace engine::Memory {

// Hands the heap's free pages back to the system, so that memory let go of (a finished
// game's board, its pictures) leaves the resident size too. Costs a walk of the free
// lists: for moments such as arriving home, not for every frame.
void ReturnFreePages();

// Gives each large block (128 KiB and more: a texture's storage, a decoded picture) pages
// of its own, handed back to the system when it is freed. The C library otherwise raises
// that size each time such a block is freed (up to 32 MiB), and the next pictures land on
// the heap, where the space they leave stays resident behind blocks still in use. Once,
// at start-up; it changes only where the allocator places blocks.
void MapLargeBlocks();

} // namespace engine::Memory
