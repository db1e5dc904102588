#pragma once

#include "Frame/GameProcedureBase.h"
#include "Shared/ServerRecords.h"
#include "engine/scene/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneLoad;
}

// The resource check: behind the loading page it prepares the image cache folders,
// loads the home scene with its activation held, fetches the catalogue and builds the
// context; only then may the home scene appear. Every failed or unreadable reply shows
// the no-network dialog, whose retry (NOT_NETWORK) starts both requests again.
class GPCheck : public GameProcedureBase, public std::enable_shared_from_this<GPCheck> {
public:
    using GameProcedureBase::GameProcedureBase;
    GP_TYPE type() const override { return GP_TYPE::CHECK_RESOURCES; }

    void OnEnter() override;
    void OnExit() override;

    // Starts the catalogue requests, banners first, on the procedure machine.
    void Link();

    // Creates "<data>/textures", its "preview" and its "banner" folder when missing.
    static void CheckFolder();
    // Identifiers (file names without extension) of the cached previews and banners.
    static std::vector<std::string> PreviewCache();
    static std::vector<std::string> BannerCache();
    // Identifiers of the stale pictures: every material, set member included, whose
    // `number` is at most total_days − 2, in catalogue order, duplicates kept, over all
    // groups whatever their `statue`.
    static std::vector<std::string> OldCache(const JigsawModel& model);
    static std::vector<std::string> OldCache(const JigsawModel& model, int totalDays);

    // The context a groups reply leads to: banners, cache lists and the indexes.
    static std::shared_ptr<Context> BuildContext(TopBanners banners, const JigsawModel& model);

    // The two catalogue requests. Each ends with the no-network dialog when its request
    // fails or its reply cannot be read; the banners request goes on to the groups
    // request, which builds the context and lets the held home scene activate.
    static engine::Routine ServerBanner(std::weak_ptr<GPCheck> check, std::string url, std::string postData);
    static engine::Routine ServerData(std::weak_ptr<GPCheck> check, std::string url, std::string postData,
                                      TopBanners banners);

    // The held home-scene load; empty until the waiting routine has started it.
    const std::shared_ptr<engine::SceneLoad>& homeLoad() const { return homeSceneLoad; }

private:
    static engine::Routine WaitForHomeScene(std::weak_ptr<GPCheck> check);
    static void ShowNotNetwork();

    std::shared_ptr<engine::SceneLoad> homeSceneLoad;
};
