#pragma once
// The game's set-up, once at start-up before the first scene: the procedures, the
// templates and scenes, and the game's part of the automation interface.

class Game {
public:
    static void Register();
    // The procedure classes under their identifiers (part of Register; fixtures that
    // change procedures without the rest of the set-up call it on its own).
    static void RegisterProcedures();
    // Puts the engine and the game's process-wide state back as a fresh process has them
    // (the store's content aside) and registers the procedures: used by main and by
    // every test fixture.
    static void Reset();
};
