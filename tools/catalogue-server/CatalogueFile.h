#pragma once
// The catalogue a server publishes: "banners" and "groups" of catalogue.json, with the
// image addresses (relative paths in the file) made absolute for the server's own
// address. Everything else passes through untouched, malformed records included, so
// tests can serve exactly the records they need.

#include <filesystem>
#include <optional>
#include <string>

namespace tools {

class CatalogueFile {
public:
    // Reads `root`/catalogue.json; empty (with `error` set) when it is missing or is not a
    // JSON object. `baseUrl` is "http://host:port".
    static std::optional<CatalogueFile> Load(const std::filesystem::path& root, const std::string& baseUrl,
                                             std::string& error);

    // The JSON texts of the two arrays ("[]" when the file has no such key; a value of
    // another type is served as it is).
    const std::string& banners() const { return banners_; }
    const std::string& groups() const { return groups_; }

    // `address` joined to `baseUrl` when it is a relative path; empty texts and
    // addresses with a scheme are kept.
    static std::string AbsoluteAddress(const std::string& address, const std::string& baseUrl);

private:
    std::string banners_;
    std::string groups_;
};

} // namespace tools
