// Animation timing and wrap, sheet cells, and sequence animations' frame
// images and references.
#include "AssetFixtures.h"

#include "Entity.h"
#include "assets/TextureAsset.h"
#include "graphics/SpriteAnimation.h"
#include "graphics/SpriteSequenceAnimation.h"

#include <memory>

using namespace Vantor;
using namespace assettest;

namespace {

// Checks SpriteAnimation and SpriteSequenceAnimation against a headless GL device that records
// every drawn vertex. The fixture writes one 256x128 sheet and three single-colour images of
// different sizes. DrawnCorner renders a graphic for the fixture entity and returns the first
// recorded vertex, whose texture and texture coordinates show which sheet cell or image is
// current. Tests drive an animation with Add, Play and Update, or set `frame` directly to pick a
// case. The last tests check, through the asset list and the live GL textures, that destroying an
// owner gives back every texture reference.
class SpriteAnimationTest : public AssetTest {
protected:
    SpriteAnimationTest() {
        // A sheet of 4 x 2 cells of 64 pixels.
        content.WritePng("sheet.png", 256, 128, std::vector<Rgba>(256 * 128, Rgba{255, 255, 255, 255}));
        // Each frame image has its own size and colour, so each one gets its own texture name and
        // can be told apart in the recorded vertices.
        content.WritePng("f0.png", 2, 2, std::vector<Rgba>(4, Rgba{255, 0, 0, 255}));
        content.WritePng("f1.png", 4, 4, std::vector<Rgba>(16, Rgba{0, 255, 0, 255}));
        content.WritePng("f2.png", 8, 8, std::vector<Rgba>(64, Rgba{0, 0, 255, 255}));
        // Without vertex recording, DrawnCorner would have nothing to read.
        gl->recordVertices = true;
    }

    // The texture and first texture coordinate of what the graphic draws now.
    HeadlessGLDevice::Vertex2 DrawnCorner(Graphic& graphic) {
        // Clearing first leaves only this render's quad in the record.
        gl->ClearRecord();
        graphic.Render(&entity);
        // An EXPECT failure does not stop the function, so the next line still guards against an
        // empty record.
        EXPECT_EQ(gl->vertices.size(), 4u);
        return gl->vertices.empty() ? HeadlessGLDevice::Vertex2{} : gl->vertices[0];
    }

    Entity entity;
};

// Truncation picks the cell, so a frame of 3.9 still shows cell 3.
int ShownFrame(const Animation& a) { return static_cast<int>(a.frame); }

TEST_F(SpriteAnimationTest, TenFramesPerSecondShowsEachOfEightFramesForATenthOfASecond) {
    SpriteAnimation animation("sheet.png", 64, 64);
    // End frame 7 at 10 frames per second gives frames 0 to 7, each lasting 0.1 s.
    animation.Add("h", 7, 10);
    animation.Play("h");
    const Animation& h = *animation.GetAnimation("h");

    // One pass: 8 frame periods of 0.1 s in steps of 0.016 s.
    const int stepsPerPass = static_cast<int>(8 * 0.1 / Game::kStepSeconds + 0.5);
    // The first entry is the frame before any update, so shown[n] is the frame after n updates.
    std::vector<int> shown{ShownFrame(h)};
    std::vector<int> wraps;
    for (int step = 1; step <= 3 * stepsPerPass; ++step) {
        animation.Update();
        shown.push_back(ShownFrame(h));
        // The exact comparison with 0 only matches if the wrap discards the leftover time.
        if (h.frame == 0.0f) wraps.push_back(step);
    }
    // 8 x 0.1 / 0.016 = 50 steps per pass, so the wraps are expected at steps 50, 100 and 150,
    // with no drift.
    EXPECT_EQ(wraps, (std::vector<int>{stepsPerPass, 2 * stepsPerPass, 3 * stepsPerPass}))
        << "the frame restarts at exactly 0, the excess dropped";

    // Within a pass the frames run 0 to 7 in order, each for 6 or 7 steps.
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        std::vector<int> stepsOfFrame(8, 0);
        int previous = 0;
        for (int step = pass * stepsPerPass; step < (pass + 1) * stepsPerPass; ++step) {
            int f = shown[static_cast<size_t>(step)];
            // A frame either repeats or moves on by one, so no frame is skipped or shown out of
            // order.
            ASSERT_TRUE(f == previous || f == previous + 1) << "at step " << step;
            ASSERT_LE(f, 7);
            ++stepsOfFrame[static_cast<size_t>(f)];
            previous = f;
        }
        for (int f = 0; f < 8; ++f) {
            // 0.1 / 0.016 = 6.25 steps per frame, so the carried time gives each frame 6 or 7
            // steps, 50 in all.
            EXPECT_GE(stepsOfFrame[f], 6) << "frame " << f;
            EXPECT_LE(stepsOfFrame[f], 7) << "frame " << f;
        }
    }
}

TEST_F(SpriteAnimationTest, AnimationThatDoesNotLoopStopsAtItsStartFrame) {
    SpriteAnimation animation("sheet.png", 64, 64);
    animation.Add("once", 3, 10);
    Animation& once = *animation.GetAnimation("once");
    // Looping is switched off before Play, so the first wrap ends playback.
    once.loop = false;
    animation.Play("once");
    int steps = 0;
    // The 1000-step cap keeps a never-ending animation from hanging the test.
    while (once.isPlaying && steps < 1000) {
        animation.Update();
        ++steps;
    }
    EXPECT_EQ(steps, 25) << "4 frame periods of 0.1 s";
    EXPECT_EQ(once.frame, 0.0f);
    // Once playback has stopped, further updates leave the frame where it is.
    for (int i = 0; i < 10; ++i) animation.Update();
    EXPECT_EQ(once.frame, 0.0f);
}

TEST_F(SpriteAnimationTest, PlayResumesWhereTheAnimationStoodAndAnUnknownNameStopsAdvancing) {
    SpriteAnimation animation("sheet.png", 64, 64);
    animation.Add("walk", 7, 10);
    Animation& walk = *animation.GetAnimation("walk");
    // Before Play, `current` is null and Update moves nothing.
    for (int i = 0; i < 5; ++i) animation.Update();
    EXPECT_EQ(walk.frame, 0.0f) << "nothing advances before Play";
    EXPECT_EQ(animation.current, nullptr);

    animation.Play("walk");
    // 20 steps x 0.016 s = 0.32 s, which at 10 frames per second is about frame 3.2.
    for (int i = 0; i < 20; ++i) animation.Update();
    float reached = walk.frame;
    EXPECT_GT(reached, 3.0f);
    animation.Play("walk");
    EXPECT_EQ(walk.frame, reached) << "playing again does not restart";

    // An unknown name clears `current`, and walk keeps the frame it had reached.
    animation.Play("no such animation");
    EXPECT_EQ(animation.current, nullptr);
    for (int i = 0; i < 20; ++i) animation.Update();
    EXPECT_EQ(walk.frame, reached);
}

TEST_F(SpriteAnimationTest, DuplicateNamesAreAllowedAndLookupsFindTheFirst) {
    SpriteAnimation animation("sheet.png", 64, 64);
    animation.Add("x", 3, 1);
    // The second Add is appended rather than replacing the first, so both entries exist.
    animation.Add("x", 5, 1);
    ASSERT_EQ(animation.animations.size(), 2u);
    EXPECT_EQ(animation.GetAnimation("x")->endFrame, 3);
    EXPECT_EQ(animation.GetAnimation("X"), nullptr) << "names match exactly";
}

TEST_F(SpriteAnimationTest, SheetCellsAreReadLeftToRightThenTopToBottom) {
    SpriteAnimation animation("sheet.png", 64, 64);
    EXPECT_EQ(animation.width, 64.0f);
    // A rate of 0 is fine here, because frames are set by hand and Update is never called.
    animation.Add("all", 7, 0);
    animation.Play("all");
    struct Case {
        float frame;
        float u, v; // the cell's top-left in texture coordinates
    };
    // The sheet has 4 columns of 0.25 and 2 rows of 0.5. Frame 5 is column 5 % 4 = 1 (u 0.25) and
    // row 5 / 4 = 1 (v 0.5). Frame 3.9 truncates to 3, which gives u 0.75 and v 0.
    const Case cases[] = {{0, 0, 0}, {3.9f, 0.75f, 0}, {4, 0, 0.5f}, {5, 0.25f, 0.5f}, {7.5f, 0.75f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame));
        animation.current->frame = c.frame;
        HeadlessGLDevice::Vertex2 corner = DrawnCorner(animation);
        EXPECT_FLOAT_EQ(corner.s, c.u);
        EXPECT_FLOAT_EQ(corner.t, c.v);
        // The scale is the cell size over the sheet size: 64/256 and 64/128.
        EXPECT_FLOAT_EQ(animation.textureScale.x, 0.25f);
        EXPECT_FLOAT_EQ(animation.textureScale.y, 0.5f);
        // Half a 64-pixel cell, not half the 256-pixel sheet.
        EXPECT_EQ(corner.x, -32.0f) << "drawn at the cell size";
    }
}

TEST_F(SpriteAnimationTest, SequenceShowsOneImagePerFrameAlwaysAt640) {
    // The constructor's image is frame 0.
    SpriteSequenceAnimation sequence("f0.png");
    auto* second = new Sprite("f1.png");
    auto* third = new Sprite("f2.png");
    sequence.AddFrame(second);
    sequence.AddFrame(third);
    ASSERT_NE(sequence.GetAnimation("default"), nullptr);
    // Each AddFrame extends "default", so it ends at the last added image.
    EXPECT_EQ(sequence.GetAnimation("default")->endFrame, 2);
    EXPECT_EQ(sequence.FrameCount(), 3);

    // Nothing has been drawn yet, so sequence.texture is still f0's texture here.
    const GLuint images[] = {sequence.texture->texID, second->texture->texID, third->texture->texID};
    sequence.Add("run", 2, 10);
    sequence.Play("run");
    // 60 steps of 0.016 s is 0.96 s, so the three-frame animation wraps several times.
    for (int step = 0; step < 60; ++step) {
        int index = static_cast<int>(sequence.current->frame);
        HeadlessGLDevice::Vertex2 corner = DrawnCorner(sequence);
        ASSERT_EQ(corner.texture, images[index]) << "step " << step;
        // The quad stays 640 x 640 whatever the image's own size (2, 4 or 8 pixels), and it spans
        // the whole image.
        ASSERT_EQ(corner.x, -320.0f);
        ASSERT_EQ(corner.y, -320.0f);
        ASSERT_EQ(corner.s, 0.0f);
        ASSERT_EQ(sequence.CurrentFrame(), index);
        // Update comes after drawing, so the next pass reads the frame the update produced.
        sequence.Update();
    }
}

TEST_F(SpriteAnimationTest, SequenceKeepsItsLastImageForFramesItDoesNotHave) {
    SpriteSequenceAnimation sequence("f0.png");
    // With one added frame, only frames 0 and 1 have images.
    sequence.AddFrame(new Sprite("f2.png"));
    GLuint first = sequence.texture->texID;
    sequence.Add("long", 4, 10);
    sequence.Play("long");

    sequence.current->frame = 1.0f;
    GLuint second = DrawnCorner(sequence).texture;
    EXPECT_NE(second, first);
    // Frame 3 has no image, so the image drawn before it stays.
    sequence.current->frame = 3.5f; // past the last frame
    EXPECT_EQ(DrawnCorner(sequence).texture, second);
    sequence.current->frame = 0.0f;
    EXPECT_EQ(DrawnCorner(sequence).texture, first) << "frame 0 is the constructor's image";

    // With nothing current, the image shown last stays.
    sequence.current->frame = 1.0f;
    // Drawing frame 1 makes `second` the image shown last before current is cleared.
    DrawnCorner(sequence);
    sequence.Play("no such animation");
    for (int i = 0; i < 30; ++i) sequence.Update();
    EXPECT_EQ(DrawnCorner(sequence).texture, second);
}

TEST_F(SpriteAnimationTest, SequenceWithoutAddedFramesShowsItsConstructorsImage) {
    SpriteSequenceAnimation sequence("f1.png");
    sequence.Play("default");
    for (int i = 0; i < 200; ++i) {
        sequence.Update();
        ASSERT_EQ(DrawnCorner(sequence).texture, sequence.texture->texID);
    }
    EXPECT_EQ(sequence.texture->width, 4u);
}

TEST_F(SpriteAnimationTest, SequenceGivesBackExactlyTheReferencesItAndItsFramesHold) {
    auto sequence = std::make_unique<SpriteSequenceAnimation>("f0.png");
    sequence->AddFrame(new Sprite("f1.png"));
    // Requesting f0 again shares the existing asset, so only two assets exist.
    sequence->AddFrame(new Sprite("f0.png")); // the constructor's image again
    sequence->Add("run", 2, 10);
    sequence->Play("run");
    sequence->current->frame = 1.0f;
    DrawnCorner(*sequence); // now showing f1's image through its own texture pointer

    ASSERT_EQ(assets.assets.size(), 2u);
    EXPECT_EQ(sequence->texture->filename, content.Full("f1.png"));
    // Only the frame sprite holds f1's reference, even though sequence->texture points at it.
    EXPECT_EQ(sequence->texture->refCount, 1) << "switching images takes no reference";

    // Destroying the sequence also empties the asset list, so the added frame sprites gave back
    // their references too.
    sequence.reset();
    EXPECT_TRUE(assets.assets.empty());
    EXPECT_TRUE(gl->liveTextures.empty());
}

TEST_F(SpriteAnimationTest, EntityOwningASequenceFreesItsFramesWithIt) {
    auto owner = std::make_unique<Entity>();
    auto* sequence = new SpriteSequenceAnimation("f0.png");
    // The entity takes the sequence as its graphic and frees it when it is destroyed.
    owner->graphic = sequence;
    for (const char* name : {"f1.png", "f2.png"}) sequence->AddFrame(new Sprite(name));
    // Three assets: f0 from the constructor, plus f1 and f2.
    ASSERT_EQ(assets.assets.size(), 3u);
    owner.reset();
    EXPECT_TRUE(assets.assets.empty());
}

} // namespace
