#pragma once

// The catalogue's part of the automation interface: the `catalogue` field of `state`,
// present once the context exists, with the number of categories (`id2group`) and of
// plain pictures (`id2picture`).
class CatalogueAutomation {
public:
    static void Register();
};
