#include "HeadlessDevice.h"
#include "engine/core/Assets.h"
#include "engine/core/File.h"
#include "engine/image/Png.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Physics.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperty.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

using namespace engine;

namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

// A 100 x 80 screen seen by a camera of orthographic size 40 at the origin: one world
// unit is one pixel, world (x, y) is screen pixel (50 + x, 40 - y).
class RenderTest : public HeadlessDeviceTest<100, 80> {
protected:
    static constexpr int kWidth = 100;
    static constexpr int kHeight = 80;

    void SetUp() override {
        ASSERT_NE(GraphicsDevice::Current(), nullptr);
        Engine::Reset();
    }
    void TearDown() override { Engine::Reset(); }

    static Camera& MakeCamera(float size = 40, Vec3 position = {}) {
        auto object = SceneObject::Create("Camera");
        object->transform().SetLocalPosition(position);
        auto& camera = object->AddComponent<Camera>();
        camera.SetOrthographicSize(size);
        camera.SetBackgroundColor({0, 0, 0, 1});
        return camera;
    }

    static std::shared_ptr<Material> SolidMaterial(Color color) {
        auto material = Material::Create("Quad");
        material->SetColor(color);
        return material;
    }

    static QuadRenderer& MakeQuad(Vec3 position, Vec2 size, std::shared_ptr<Material> material,
                                  Transform* parent = nullptr) {
        auto object = SceneObject::Create("Quad", parent);
        object->transform().SetLocalPosition(position);
        object->transform().SetLocalScale({size.x, size.y, 1});
        return object->AddComponent<QuadRenderer>(std::move(material));
    }

    static Image Frame() {
        Renderer::RenderFrame();
        return Renderer::ReadScreen();
    }
};

Image TwoByTwo() {
    // Top row red, green; bottom row blue, white.
    Image image(2, 2);
    image.SetPixel(0, 0, kRed);
    image.SetPixel(1, 0, kGreen);
    image.SetPixel(0, 1, kBlue);
    image.SetPixel(1, 1, kWhite);
    return image;
}

} // namespace

TEST_F(RenderTest, TexturedQuadAppearsUprightAtItsPlace) {
    MakeCamera();
    auto texture = Texture::FromImage(TwoByTwo());
    texture->SetFilter(TextureFilter::Point);
    auto material = Material::Create("Quad");
    material->SetMainTexture(texture);
    // Centre (10, 5), 20 x 10: screen x 50..70, y 30..40.
    MakeQuad({10, 5, 0}, {20, 10}, material);
    const Image frame = Frame();
    EXPECT_EQ(frame.GetPixel(52, 31), kRed);   // top-left quarter
    EXPECT_EQ(frame.GetPixel(67, 31), kGreen); // top-right
    EXPECT_EQ(frame.GetPixel(52, 38), kBlue);  // bottom-left
    EXPECT_EQ(frame.GetPixel(67, 38), kWhite); // bottom-right
    for (const auto& [x, y] : {std::pair{49, 35}, {70, 35}, {60, 29}, {60, 40}})
        EXPECT_EQ(frame.GetPixel(x, y), kBlack) << x << "," << y;
}

TEST_F(RenderTest, SmallerZIsDrawnInFrontWhateverTheCreationOrder) {
    struct Case {
        float firstZ, secondZ;
        Color32 expected;
    };
    for (const Case c : {Case{-1, -5, kGreen}, Case{-5, -1, kRed}, Case{3, 2, kGreen}}) {
        Engine::Reset();
        MakeCamera();
        MakeQuad({0, 0, c.firstZ}, {20, 20}, SolidMaterial({1, 0, 0, 1}));
        MakeQuad({5, 0, c.secondZ}, {20, 20}, SolidMaterial({0, 1, 0, 1}));
        const Image frame = Frame();
        EXPECT_EQ(frame.GetPixel(55, 40), c.expected) << c.firstZ << " vs " << c.secondZ;
        EXPECT_EQ(frame.GetPixel(42, 40), kRed);
        EXPECT_EQ(frame.GetPixel(62, 40), kGreen);
    }
    // The world z counts: a child at local z 0 under a parent at z -10 is in front.
    Engine::Reset();
    MakeCamera();
    auto parent = SceneObject::Create("Group");
    parent->transform().SetLocalPosition({0, 0, -10});
    MakeQuad({0, 0, -2}, {20, 20}, SolidMaterial({1, 0, 0, 1}));
    MakeQuad({0, 0, 0}, {20, 20}, SolidMaterial({0, 0, 1, 1}), &parent->transform());
    EXPECT_EQ(Frame().GetPixel(50, 40), kBlue);
}

TEST_F(RenderTest, CamerasHonourCullingMaskDepthOrderAndClearFlags) {
    Camera& ui = MakeCamera();
    ui.SetCullingMask(1u << 5);
    ui.SetClearFlags(CameraClearFlags::Depth);
    ui.SetDepth(1);
    // Created after the UI camera but with a lower depth: the board must draw first.
    Camera& board = MakeCamera();
    board.SetCullingMask(~(1u << 5));
    board.SetBackgroundColor({0, 0, 1, 1});
    board.SetDepth(-1);
    MakeQuad({-20, 0, 0}, {10, 10}, SolidMaterial({1, 0, 0, 1}));
    auto& uiQuad = MakeQuad({20, 0, 0}, {10, 10}, SolidMaterial({0, 1, 0, 1}));
    uiQuad.sceneObject().SetLayer(5);
    Image frame = Frame();
    EXPECT_EQ(frame.GetPixel(30, 40), kRed);
    EXPECT_EQ(frame.GetPixel(70, 40), kGreen);
    EXPECT_EQ(frame.GetPixel(5, 5), kBlue); // the board's clear survives the UI camera
    EXPECT_EQ(Renderer::lastStats().cameras, 2);

    // Seen by neither camera once off both masks; an inactive camera draws nothing.
    uiQuad.sceneObject().SetLayer(6);
    ui.SetCullingMask(1u << 5);
    board.SetCullingMask(1u << 0);
    ui.sceneObject().SetActive(false);
    frame = Frame();
    EXPECT_EQ(frame.GetPixel(70, 40), kBlue);
    EXPECT_EQ(Renderer::lastStats().cameras, 1);

    // A viewport rect limits both the clear and the drawing.
    ui.sceneObject().SetActive(true);
    ui.SetClearFlags(CameraClearFlags::Color);
    ui.SetBackgroundColor({1, 1, 1, 1});
    ui.SetRect({0.5f, 0, 0.5f, 1});
    frame = Frame();
    EXPECT_EQ(frame.GetPixel(20, 40), kBlue);
    EXPECT_EQ(frame.GetPixel(80, 40), kWhite);
}

TEST_F(RenderTest, FloatTargetKeepsValuesAboveOneAndFractionsExactly) {
    ASSERT_TRUE(device->supportsFloatTargets());
    Camera& camera = MakeCamera(4);
    auto target = RenderTarget::Create(8, 8, TextureFormat::RGBA16F);
    ASSERT_TRUE(target->complete());
    camera.SetTargetTexture(target);
    camera.SetBackgroundColor({0, 0, 0, 0});
    MakeQuad({0, 0, 0}, {4, 4}, SolidMaterial({2.5f, 0.375f, 1.75f, 1}));
    // Replace writes a translucent colour as it is instead of blending it.
    auto replace = SolidMaterial({0.75f, 1.5f, 0.25f, 0.5f});
    replace->SetBlend(BlendMode::Replace);
    MakeQuad({-3, -3, 0}, {2, 2}, replace);
    camera.Render();
    const auto values = target->ReadFloats();
    // Rows bottom-up: the quad covers pixels 2..5 in both directions.
    const auto at = [&](int x, int y, int channel) { return values[(y * 8 + x) * 4 + channel]; };
    EXPECT_EQ(at(3, 4, 0), 2.5f);
    EXPECT_EQ(at(3, 4, 1), 0.375f);
    EXPECT_EQ(at(3, 4, 2), 1.75f);
    EXPECT_EQ(at(3, 4, 3), 1.0f);
    EXPECT_EQ(at(0, 0, 1), 1.5f);
    EXPECT_EQ(at(0, 0, 3), 0.5f);
    EXPECT_EQ(at(7, 7, 3), 0.0f);

    // An 8-bit frame copied into a float texture on the GPU keeps the 8-bit values.
    auto frame8 = RenderTarget::Create(8, 8);
    camera.SetTargetTexture(frame8);
    camera.Render();
    const auto copy = frame8->CopyToNewTexture(TextureFormat::RGBA16F);
    EXPECT_EQ(copy->format(), TextureFormat::RGBA16F);
    const auto copied = copy->ReadFloats();
    EXPECT_EQ(copied[(4 * 8 + 3) * 4 + 0], 1.0f);
    EXPECT_NEAR(copied[(4 * 8 + 3) * 4 + 1], 96.0f / 255.0f, 1e-3f);
    EXPECT_EQ(copied[(7 * 8 + 7) * 4 + 3], 0.0f);
}

TEST_F(RenderTest, OnePassFillsTwoTexturesAndAMaskSamplesAsWhiteWithItsAlpha) {
    // Output 0 the tinted colour, output 1 the tint's alpha (a mask keeps red).
    const auto vertex = File::ReadText(*Assets::Find("shaders/Quad", {".vert"}));
    ASSERT_TRUE(vertex);
    const auto twoOutputs = Shader::FromSource("TwoOutputs", *vertex, R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
in vec2 v_uv;
in vec4 v_color;
layout(location = 0) out vec4 colour;
layout(location = 1) out vec4 mask;
void main() {
    colour = texture(_MainTex, v_uv) * v_color;
    mask = vec4(v_color.a, 0.0, 0.0, 1.0);
})");
    ASSERT_TRUE(twoOutputs);
    Camera& camera = MakeCamera(4);
    camera.SetClearFlags(CameraClearFlags::Color);
    camera.SetBackgroundColor({0, 0, 0, 0});
    auto target = RenderTarget::CreateWithSecond(8, 8, TextureFormat::RGBA8, TextureFormat::Alpha8);
    ASSERT_TRUE(target->complete());
    ASSERT_TRUE(target->secondTexture());
    EXPECT_EQ(target->secondTexture()->format(), TextureFormat::Alpha8);
    EXPECT_EQ(target->secondTexture()->byteSize(), 64u);
    auto material = std::make_shared<Material>(twoOutputs);
    material->SetBlend(BlendMode::Replace);
    material->SetColor({1, 0, 0, 0.6f});
    QuadRenderer& drawn = MakeQuad({0, 0, 0}, {4, 4}, material);
    camera.SetTargetTexture(target);
    camera.Render();
    camera.SetTargetTexture(nullptr);
    const Image colour = target->ReadPixels(), mask = target->secondTexture()->ReadBack();
    EXPECT_EQ(colour.GetPixel(4, 4), (Color32{255, 0, 0, 153}));
    EXPECT_EQ(mask.GetPixel(4, 4), (Color32{255, 255, 255, 153}));
    EXPECT_EQ(mask.GetPixel(0, 0).a, 0); // cleared, outside the quad
    EXPECT_NEAR(target->secondTexture()->ReadFloats()[(4 * 8 + 4) * 4 + 3], 0.6f, 1.0f / 255);

    // Drawn as a texture, the mask is white with its alpha.
    SceneObject::DestroyImmediate(&drawn.sceneObject());
    auto shown = Material::Create("Quad");
    shown->SetBlend(BlendMode::Replace);
    shown->SetMainTexture(target->secondTexture());
    MakeQuad({0, 0, 0}, {8, 8}, shown);
    auto plain = RenderTarget::Create(8, 8);
    camera.SetTargetTexture(plain);
    camera.Render();
    camera.SetTargetTexture(nullptr);
    EXPECT_EQ(plain->ReadPixels().GetPixel(4, 4), (Color32{255, 255, 255, 153}));
    EXPECT_EQ(plain->ReadPixels().GetPixel(0, 0), (Color32{255, 255, 255, 0}));

    // Uploaded from an image, a mask keeps the image's alpha.
    Image alphas(3, 2);
    for (int i = 0; i < 6; ++i)
        alphas.SetPixel(i % 3, i / 3, {10, 20, 30, static_cast<std::uint8_t>(40 * i)});
    const auto uploaded = Texture::FromImage(alphas, TextureFormat::Alpha8);
    const Image back = uploaded->ReadBack();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(back.GetPixel(i % 3, i / 3), (Color32{255, 255, 255, static_cast<std::uint8_t>(40 * i)}))
            << i;
}

TEST_F(RenderTest, RegionCopiesTheTexelsOfARectangle) {
    Image picture(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            picture.SetPixel(x, y,
                             {static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 60), 7, 255});
    const auto texture = Texture::FromImage(picture);
    // x from the left, y from the bottom: 3 x 2 texels starting at column 1, row 1 from
    // the bottom are image rows 1 and 2.
    // The same rectangle uploaded straight from the image (x, y from its top-left).
    for (const auto& region : {texture->Region(1, 1, 3, 2), Texture::FromImageRegion(picture, 1, 1, 3, 2)}) {
        ASSERT_TRUE(region);
        const Image copied = region->ReadBack();
        ASSERT_EQ(copied.width(), 3);
        ASSERT_EQ(copied.height(), 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(copied.GetPixel(x, y), picture.GetPixel(x + 1, y + 1)) << x << "," << y;
    }
    EXPECT_FALSE(texture->Region(3, 0, 3, 2)); // reaches past the right edge
    EXPECT_FALSE(texture->Region(0, -1, 2, 2));
    EXPECT_FALSE(Texture::FromImageRegion(picture, 0, 3, 2, 2)); // past the bottom
}

TEST_F(RenderTest, TextureAddressingRepeatsOrClamps) {
    // Two texels, red then blue; the quad shows u from offset to offset + 1.
    Image strip(2, 1);
    strip.SetPixel(0, 0, kRed);
    strip.SetPixel(1, 0, kBlue);
    struct Case {
        TextureWrap wrap;
        float offset;
        Color32 left, right;
    };
    for (const Case c :
         {Case{TextureWrap::Repeat, 0.5f, kBlue, kRed}, Case{TextureWrap::Clamp, 0.5f, kBlue, kBlue},
          Case{TextureWrap::Repeat, -0.5f, kBlue, kRed}, Case{TextureWrap::Clamp, -0.5f, kRed, kRed},
          Case{TextureWrap::Repeat, -1.5f, kBlue, kRed}}) {
        Engine::Reset();
        MakeCamera();
        auto texture = Texture::FromImage(strip);
        texture->SetFilter(TextureFilter::Point);
        texture->SetWrap(c.wrap);
        auto material = Material::Create("Quad");
        material->SetMainTexture(texture);
        material->SetMainTextureOffset({c.offset, 0});
        MakeQuad({0, 0, 0}, {40, 20}, material);
        const Image frame = Frame();
        const char* wrap = c.wrap == TextureWrap::Repeat ? "repeat " : "clamp ";
        EXPECT_EQ(frame.GetPixel(35, 40), c.left) << wrap << c.offset;
        EXPECT_EQ(frame.GetPixel(65, 40), c.right) << wrap << c.offset;
    }
}

TEST_F(RenderTest, ScreenAndWorldMappingsAgreeWithWhatIsDrawn) {
    // An off-centre, zoomed camera drawing into the right half of the screen.
    Camera& camera = MakeCamera(20, {30, -20, -10});
    camera.SetRect({0.5f, 0, 0.5f, 1});
    camera.SetBackgroundColor({0, 0, 0, 1});
    EXPECT_FLOAT_EQ(camera.aspect(), 50.0f / 80.0f);
    for (const Vec3 screen : {Vec3{50, 0, 0}, Vec3{100, 80, 5}, Vec3{62.5f, 17.25f, 3}}) {
        const Vec3 back = camera.WorldToScreen(camera.ScreenToWorld(screen));
        EXPECT_NEAR(back.x, screen.x, 1e-3f);
        EXPECT_NEAR(back.y, screen.y, 1e-3f);
        EXPECT_NEAR(back.z, screen.z, 1e-3f);
    }
    // Screen y runs down, viewport y up: the top-left of the camera's half is viewport (0, 1).
    const Vec3 topLeft = camera.ScreenToWorld({50, 0, 0});
    const Vec3 viewportTopLeft = camera.ViewportToWorld({0, 1, 0});
    EXPECT_NEAR(topLeft.x, viewportTopLeft.x, 1e-3f);
    EXPECT_NEAR(topLeft.y, viewportTopLeft.y, 1e-3f);
    EXPECT_NEAR(topLeft.x, 30 - 20 * 50.0f / 80.0f, 1e-3f);
    EXPECT_NEAR(topLeft.y, -20 + 20, 1e-3f);
    EXPECT_NEAR(topLeft.z, -10, 1e-3f);

    // A small quad placed at the world point under a screen pixel is drawn there.
    const Vec3 under = camera.ScreenToWorld({70.5f, 30.5f, 0});
    const float pixel = 2 * 20 / 80.0f; // world units per pixel
    MakeQuad({under.x, under.y, 0}, {pixel, pixel}, SolidMaterial({0, 1, 0, 1}));
    const Image frame = Frame();
    EXPECT_EQ(frame.GetPixel(70, 30), kGreen);
    EXPECT_EQ(frame.GetPixel(72, 30), kBlack);
    EXPECT_EQ(frame.GetPixel(70, 32), kBlack);
}

TEST_F(RenderTest, RayCastPicksTheFrontmostActiveCollider) {
    Camera& camera = MakeCamera();
    const auto makeBox = [](const char* name, Vec3 position, Vec3 scale) -> BoxCollider& {
        auto object = SceneObject::Create(name);
        object->transform().SetLocalPosition(position);
        object->transform().SetLocalScale(scale);
        return object->AddComponent<BoxCollider>();
    };
    // A board flattened to zero depth, as quads are scaled (w, h, 0).
    makeBox("Background", {0, 0, 0}, {100, 80, 0});
    BoxCollider& back = makeBox("DrawBack", {0, 0, -5}, {20, 20, 1});
    BoxCollider& front = makeBox("DrawFront", {5, 0, -7}, {20, 20, 1});
    front.SetCenter({0.25f, 0, 0}); // local units: shifts the box 5 world units right

    // World (7, 0) is inside both boxes.
    auto hit = Physics::RayCast(camera, {57, 40});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->sceneObject->name(), "DrawFront");
    EXPECT_EQ(hit->collider.get(), &front);
    EXPECT_NEAR(hit->point.x, 7, 1e-4f);
    EXPECT_NEAR(hit->point.z, -7.5f, 1e-4f);
    EXPECT_NEAR(hit->distance, -7.5f, 1e-4f);
    // World 17 is only inside the front box thanks to its centre; world -5 only in the back one.
    EXPECT_EQ(Physics::RayCast(camera, {67, 40})->sceneObject->name(), "DrawFront");
    EXPECT_EQ(Physics::RayCast(camera, {45, 40})->sceneObject->name(), "DrawBack");

    // A disabled collider, an inactive object and a masked-out layer are not hit.
    front.SetEnabled(false);
    EXPECT_EQ(Physics::RayCast(camera, {57, 40})->sceneObject->name(), "DrawBack");
    back.sceneObject().SetActive(false);
    EXPECT_EQ(Physics::RayCast(camera, {57, 40})->sceneObject->name(), "Background");
    EXPECT_FALSE(Physics::RayCast(camera, {57, 40}, ~1u));
    SceneObject::DestroyImmediate(SceneObject::Find("Background"));
    EXPECT_FALSE(Physics::RayCast(camera, {57, 40}));

    // A hit's handles read empty once the object is destroyed.
    front.SetEnabled(true);
    hit = Physics::RayCast(camera, {57, 40});
    ASSERT_TRUE(hit);
    SceneObject::DestroyImmediate(&front.sceneObject());
    EXPECT_FALSE(hit->sceneObject);
    EXPECT_FALSE(hit->collider);
    EXPECT_FALSE(Physics::RayCast(camera, {57, 40}));
}

// A headless run draws the screen in every few frames only. Targets of cameras with a
// target texture are drawn in every frame all the same, and a screen read between is
// drawn from the scene as it stands, never a stale frame.
TEST_F(RenderTest, AScreenDrawnEveryFewFramesIsDrawnWhenReadAndTargetsInEveryFrame) {
    struct EveryFrameAgain {
        ~EveryFrameAgain() { GraphicsDevice::Current()->SetScreenEvery(1); }
    } restore;
    constexpr int kEvery = 4;
    device->SetScreenEvery(kEvery);
    Camera& screen = MakeCamera();
    Camera& offscreen = MakeCamera(4);
    auto target = RenderTarget::Create(8, 8);
    offscreen.SetTargetTexture(target);
    const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    const Color32 bytes[] = {kRed, kGreen, kBlue};
    int screensDrawn = 0;
    for (int frame = 0; frame < 2 * kEvery; ++frame) {
        SCOPED_TRACE(frame);
        const int now = frame % 3, before = (frame + 2) % 3;
        screen.SetBackgroundColor(colours[now]);
        offscreen.SetBackgroundColor(colours[now]);
        const bool due = device->screenDue();
        Renderer::RenderFrame();
        screensDrawn += due;
        EXPECT_EQ(Renderer::lastStats().cameras, due ? 2 : 1);
        EXPECT_EQ(target->ReadPixels().GetPixel(4, 4), bytes[now]);
        // The scene changes after the frame: a screen the frame drew shows the frame,
        // one it left undrawn shows the scene as it is read.
        screen.SetBackgroundColor(colours[before]);
        EXPECT_EQ(Renderer::ReadScreen().GetPixel(50, 40), due ? bytes[now] : bytes[before]);
        device->Present();
    }
    EXPECT_EQ(screensDrawn, 2);

    // Every frame again, as windowed runs and phones draw.
    device->SetScreenEvery(1);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(device->screenDue());
        Renderer::RenderFrame();
        EXPECT_EQ(Renderer::lastStats().cameras, 2);
        device->Present();
    }
}

TEST_F(RenderTest, ScreenshotWritesTheLastFrameTopRowFirst) {
    // Every row and column of the screen has its own colour, so a band of rows written
    // out of place, upside down or cut short shows; the 80 rows are more than one band.
    Image rows(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            rows.SetPixel(x, y,
                          {static_cast<std::uint8_t>(y * 3), static_cast<std::uint8_t>(x * 2), 128, 255});
    auto texture = Texture::FromImage(rows);
    texture->SetFilter(TextureFilter::Point);
    auto material = Material::Create("Quad");
    material->SetMainTexture(texture);
    MakeCamera();
    MakeQuad({0, 0, 0}, {kWidth, kHeight}, material);
    const Image frame = Frame();
    ASSERT_EQ(frame.GetPixel(0, 0), rows.GetPixel(0, 0));
    ASSERT_EQ(frame.GetPixel(kWidth - 1, kHeight - 1), rows.GetPixel(kWidth - 1, kHeight - 1));

    const auto path = std::filesystem::temp_directory_path() / "jigsaw-render-screenshot.png";
    ASSERT_TRUE(Renderer::Screenshot(path));
    const auto loaded = Image::Load(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->width(), kWidth);
    ASSERT_EQ(loaded->height(), kHeight);
    EXPECT_TRUE(std::equal(loaded->pixels().begin(), loaded->pixels().end(), frame.pixels().begin()));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    EXPECT_FALSE(Renderer::Screenshot("/nonexistent-folder/shot.png"));
}

TEST_F(RenderTest, LinkedProgramsAreKeptAndLaterLoadedInsteadOfCompiled) {
    const std::string vertex = "#version 300 es\nin vec2 a_position;\nin mat4 i_model;\nuniform mat4 "
                               "u_viewProjection;\nvoid main() { gl_Position = u_viewProjection * i_model * "
                               "vec4(a_position, 0.0, 1.0); }\n";
    const auto fragment = [](const std::string& colour) {
        return "#version 300 es\nprecision mediump float;\nuniform vec4 " + colour +
               ";\nout vec4 outColour;\nvoid main() { outColour = " + colour + "; }\n";
    };
    // Which program is linked shows in the colour property it reads.
    const auto colourOf = [&](const std::string& colour) {
        const auto shader = Shader::FromSource("Kept", vertex, fragment(colour));
        return shader && shader->uniforms().size() == 1 ? shader->uniforms()[0].property : -1;
    };
    const auto files = [](const std::filesystem::path& folder) {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            found.push_back(entry.path());
        return found;
    };
    const int red = ShaderProperty::Id("_Red"), green = ShaderProperty::Id("_Green");
    const auto folder = std::filesystem::temp_directory_path() / "jigsaw-render-programs";
    std::filesystem::remove_all(folder);

    EXPECT_EQ(colourOf("_Red"), red);
    EXPECT_FALSE(std::filesystem::exists(folder)) << "kept without a program folder";

    device->SetProgramFolder(folder);
    EXPECT_EQ(colourOf("_Red"), red);
    ASSERT_EQ(files(folder).size(), 1u);
    const auto redFile = files(folder)[0];
    EXPECT_EQ(colourOf("_Green"), green);
    ASSERT_EQ(files(folder).size(), 2u);
    const auto greenFile = files(folder)[files(folder)[0] == redFile ? 1 : 0];

    // The red sources link from their kept file: given the green program's binary, they
    // are the green program.
    std::filesystem::copy_file(greenFile, redFile, std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(colourOf("_Red"), green);

    // A file the driver refuses is compiled again and replaced.
    std::ofstream(redFile, std::ios::trunc) << "JGPB not a program";
    EXPECT_EQ(colourOf("_Red"), red);
    EXPECT_GT(std::filesystem::file_size(redFile), 64u);
    EXPECT_EQ(colourOf("_Red"), red);
    EXPECT_EQ(files(folder).size(), 2u);

    device->SetProgramFolder({});
    std::filesystem::remove_all(folder);
}

TEST_F(RenderTest, ProgramsNotKeptYetCompileInAContextOfTheirOwnThatGoesAfterAFrameWithoutCompiles) {
    const std::string vertex = "#version 300 es\nin vec2 a_position;\nin mat4 i_model;\nuniform mat4 "
                               "u_viewProjection;\nvoid main() { gl_Position = u_viewProjection * i_model * "
                               "vec4(a_position, 0.0, 1.0); }\n";
    const std::string fragment = "#version 300 es\nprecision mediump float;\nuniform vec4 _Tint;\nout vec4 "
                                 "outColour;\nvoid main() { outColour = _Tint; }\n";
    const auto folder = std::filesystem::temp_directory_path() / "jigsaw-render-compile-context";
    std::filesystem::remove_all(folder);
    device->Present(); // a frame without compiles: no compile context from earlier tests
    ASSERT_FALSE(device->hasCompileContext());

    // Not kept anywhere: compiled in the device's own context.
    EXPECT_TRUE(Shader::FromSource("Unkept", vertex, fragment));
    EXPECT_FALSE(device->hasCompileContext());

    device->SetProgramFolder(folder);
    auto shader = Shader::FromSource("KeptTint", vertex, fragment);
    ASSERT_TRUE(shader);
    EXPECT_TRUE(device->hasCompileContext());
    // The program was loaded into the device's context: it draws there.
    device->shaders()["KeptTint"] = shader;
    MakeCamera();
    auto material = Material::Create("KeptTint");
    material->SetColor("_Tint", {0, 1, 0, 1});
    MakeQuad({0, 0, -1}, {200, 200}, material);
    EXPECT_EQ(Frame().GetPixel(50, 40), kGreen);

    device->Present();
    EXPECT_TRUE(device->hasCompileContext()) << "let go in the frame that compiled";
    device->Present();
    EXPECT_FALSE(device->hasCompileContext());
    // Loaded from its file next time, with no compile context.
    EXPECT_TRUE(Shader::FromSource("KeptTint", vertex, fragment));
    EXPECT_FALSE(device->hasCompileContext());

    device->shaders().erase("KeptTint");
    device->SetProgramFolder({});
    std::filesystem::remove_all(folder);
}

TEST_F(RenderTest, QuadsSharingTexturesDrawAsOneBatchInZOrder) {
    MakeCamera();
    auto atlas = Texture::FromImage(TwoByTwo());
    atlas->SetFilter(TextureFilter::Point);
    auto shared = Material::Create("Quad");
    shared->SetMainTexture(atlas);
    // Every piece copies the shared material and picks its own tile and tint.
    for (int i = 0; i < 40; ++i) {
        auto& piece = MakeQuad({-45.0f + 2.25f * i, 0, -1.0f - i}, {2, 2}, shared);
        Material& own = piece.CopyMaterial();
        own.SetMainTextureScale({0.5f, 0.5f});
        own.SetMainTextureOffset({i % 2 * 0.5f, 0.5f}); // top row: red, green
        own.SetColor({1, 1, 1, 1});
    }
    Image frame = Frame();
    EXPECT_EQ(Renderer::lastStats().quads, 40);
    EXPECT_EQ(Renderer::lastStats().drawCalls, 1);
    EXPECT_EQ(frame.GetPixel(5, 40), kRed);
    EXPECT_EQ(frame.GetPixel(7, 40), kGreen);
    EXPECT_EQ(shared->mainTextureOffset(), (Vec2{0, 0})); // copies leave the template alone
    // A quad whose shader failed to load is skipped.
    MakeQuad({0, 0, -50}, {100, 80}, Material::Create("NoSuchShader"));
    EXPECT_EQ(Frame().GetPixel(5, 40), kRed);
    EXPECT_EQ(Renderer::lastStats().quads, 40);

    // A quad of another texture between pieces 19 (z -20) and 20 (z -21) splits the
    // batch in three and shows over the farther pieces and under the nearer ones.
    auto blue = Material::Create("Quad");
    blue->SetMainTexture(Texture::FromImage(Image(1, 1, kBlue)));
    MakeQuad({0, 0, -20.5f}, {6, 6}, blue);
    frame = Frame();
    EXPECT_EQ(Renderer::lastStats().drawCalls, 3);
    EXPECT_EQ(frame.GetPixel(50, 40), kRed);   // piece 20, nearer
    EXPECT_EQ(frame.GetPixel(52, 40), kGreen); // piece 21, nearer
    EXPECT_EQ(frame.GetPixel(48, 40), kBlue);  // over piece 19
    EXPECT_EQ(frame.GetPixel(50, 42), kBlue);
}

TEST_F(RenderTest, QuadsOfOneTextureDrawTogetherPastOthersThatDoNotOverlapThem) {
    // Camera: 100 x 80 pixels over 100 x 80 world units. Red and green are two textures;
    // along the drawing order (far to near) red, green, red.
    auto red = Material::Create("Quad");
    red->SetMainTexture(Texture::FromImage(Image(1, 1, kRed)));
    auto green = Material::Create("Quad");
    green->SetMainTexture(Texture::FromImage(Image(1, 1, kGreen)));
    struct Case {
        const char* name;
        float greenX, greenWidth; // the green quad, between the two red ones (at x -30 and 30)
        int drawCalls;
        Color32 atNearRed; // the pixel at the near red quad's centre
    };
    for (const Case& c : {Case{"apart", 0, 10, 2, kRed}, Case{"green under the near red", 15, 40, 3, kRed},
                          Case{"green touching the near red", 20, 10, 3, kRed}}) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        MakeCamera();
        MakeQuad({-30, 0, -1}, {10, 10}, red);
        MakeQuad({c.greenX, 0, -2}, {c.greenWidth, 10}, green);
        MakeQuad({30, 0, -3}, {10, 10}, red);
        const Image frame = Frame();
        EXPECT_EQ(Renderer::lastStats().drawCalls, c.drawCalls);
        EXPECT_EQ(frame.GetPixel(20, 40), kRed);
        EXPECT_EQ(frame.GetPixel(80, 40), c.atNearRed);
        EXPECT_EQ(frame.GetPixel(static_cast<int>(50 + c.greenX - c.greenWidth / 2 + 1), 40), kGreen);
    }
}

TEST(GraphicsDevice, ObjectsOutlivingTheirDeviceNeverTouchTheNextOne) {
    Engine::Reset();
    auto first = std::make_unique<GraphicsDevice>();
    ASSERT_TRUE(first->Init(true, 16, 16));
    EXPECT_FALSE(GraphicsDevice().Init(true, 16, 16)); // one live device at a time
    auto staleTexture = Texture::FromImage(Image(2, 2, kRed));
    auto staleTarget = RenderTarget::Create(4, 4);
    auto staleMaterial = Material::Create("Quad");
    first.reset();
    EXPECT_EQ(GraphicsDevice::Current(), nullptr);

    auto second = std::make_unique<GraphicsDevice>();
    ASSERT_TRUE(second->Init(true, 16, 16));
    auto fresh = Texture::FromImage(Image(2, 2, kGreen));
    auto freshTarget = RenderTarget::Create(4, 4);
    // The old device's names are likely reused by the new one: releasing the stale
    // objects must not delete them.
    staleTexture.reset();
    staleTarget.reset();
    staleMaterial.reset();
    EXPECT_EQ(fresh->ReadBack().GetPixel(1, 1), kGreen);
    ASSERT_TRUE(freshTarget->complete());

    // Shaders are compiled anew for the new context.
    auto object = SceneObject::Create("Camera");
    Camera& camera = object->AddComponent<Camera>();
    camera.SetOrthographicSize(8);
    auto material = Material::Create("Quad");
    material->SetMainTexture(fresh);
    auto quad = SceneObject::Create("Quad");
    quad->transform().SetLocalScale({16, 16, 1});
    quad->AddComponent<QuadRenderer>(material);
    Renderer::RenderFrame();
    EXPECT_EQ(Renderer::ReadScreen().GetPixel(8, 8), kGreen);
    Engine::Reset();
}

TEST(GraphicsDevice, WindowedScreensAreReadAsTheSceneStandsStraightFromTheWindowOrScaledOffscreen) {
    // SDL's offscreen video driver gives windows a real GL context and back buffer.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    struct Case {
        int windowWidth, windowHeight;
        bool straight;
    };
    // A window of the screen's size is drawn into directly; a smaller one shows an
    // offscreen screen scaled.
    for (const Case c : {Case{64, 48, true}, Case{32, 24, false}}) {
        SCOPED_TRACE(c.windowWidth);
        Engine::Reset();
        GraphicsDevice::SetWindowAttributes();
        SDL_Window* window = SDL_CreateWindow("test", 0, 0, c.windowWidth, c.windowHeight, SDL_WINDOW_OPENGL);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        {
            GraphicsDevice device;
            ASSERT_TRUE(device.Init(false, 64, 48, window));
            EXPECT_EQ(device.drawsIntoWindow(), c.straight);
            EXPECT_EQ(device.screenFramebuffer() == 0, c.straight);
            auto object = SceneObject::Create("Camera");
            Camera& camera = object->AddComponent<Camera>();
            camera.SetOrthographicSize(24);
            camera.SetBackgroundColor({0, 0, 1, 1});
            auto texture = Texture::FromImage(TwoByTwo());
            texture->SetFilter(TextureFilter::Point);
            auto material = Material::Create("Quad");
            material->SetMainTexture(texture);
            auto quad = SceneObject::Create("Quad");
            quad->transform().SetLocalScale({32, 24, 1}); // the middle quarter of the screen
            quad->AddComponent<QuadRenderer>(material);
            for (int frame = 0; frame < 3; ++frame) {
                SCOPED_TRACE(frame);
                Renderer::RenderFrame();
                // Read before and after the frame is shown, with the scene changed between:
                // the window's swapped back buffer is drawn again as the scene stands, an
                // offscreen screen still holds the frame.
                const Image drawn = Renderer::ReadScreen();
                ASSERT_EQ(drawn.width(), 64);
                ASSERT_EQ(drawn.height(), 48);
                EXPECT_EQ(drawn.GetPixel(20, 14), kRed); // upright: red top left
                EXPECT_EQ(drawn.GetPixel(43, 33), kWhite);
                EXPECT_EQ(drawn.GetPixel(2, 2), kBlue);
                device.Present();
                camera.SetBackgroundColor(frame % 2 ? Color{0, 0, 1, 1} : Color{0, 1, 0, 1});
                const Image shown = Renderer::ReadScreen();
                EXPECT_EQ(shown.GetPixel(2, 2), frame % 2 || !c.straight ? kBlue : kGreen);
                EXPECT_EQ(shown.GetPixel(43, 14), kGreen);
                EXPECT_EQ(shown.GetPixel(20, 33), kBlue);
                camera.SetBackgroundColor({0, 0, 1, 1});
            }
            const auto path = std::filesystem::temp_directory_path() / "jigsaw-windowed-screenshot.png";
            ASSERT_TRUE(Renderer::Screenshot(path));
            const auto loaded = Image::Load(path);
            std::filesystem::remove(path);
            ASSERT_TRUE(loaded);
            const Image read = Renderer::ReadScreen();
            EXPECT_TRUE(std::equal(loaded->pixels().begin(), loaded->pixels().end(), read.pixels().begin()));
            Engine::Reset();
        }
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
