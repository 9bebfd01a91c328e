// Collision shapes and the pairwise test. Pure CPU: no window, no GL.

#include "CircleCollider.h"
#include "Entity.h"
#include "RectangleCollider.h"

#include "Near.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace Vantor;

namespace {

constexpr float kEps = 1e-4f;

// An entity at `position` owning one collider.
struct Body {
    Entity entity;
    Body(Collider* collider, Vector2 position, Vector2 scale = {1, 1}, float rotation = 0) {
        entity.position = position;
        entity.scale = scale;
        entity.rotation = rotation;
        entity.SetCollider(collider);
    }
    Collider* shape() { return entity.collider; }
};

// `w` and `h` are full extents, so with a zero offset the box is centred on `at`. For example,
// Box({50, 50}, 100, 100) spans [0, 100] on both axes.
std::unique_ptr<Body> Box(Vector2 at, float w, float h, Vector2 offset = {0, 0}) {
    return std::make_unique<Body>(new RectangleCollider(w, h, offset), at);
}
// The circle's centre is `at` plus `offset`, before any scale or rotation from the entity.
std::unique_ptr<Body> Circle(Vector2 at, float r, Vector2 offset = {0, 0}) {
    return std::make_unique<Body>(new CircleCollider(r, offset), at);
}

// A record no test writes on its own: shows whether a test touched it.
CollisionData Untouched() {
    // Every field the shape tests can write gets a -999 sentinel. `collider` keeps its default
    // value, which IsUntouched expects to be null.
    CollisionData d;
    d.hitPoint = {-999, -999};
    d.normal = {-999, -999};
    d.penetration = -999;
    return d;
}
// Exact float comparison is enough here because a sentinel left unchanged is still bit-for-bit
// -999.
bool IsUntouched(const CollisionData& d) {
    return d.hitPoint == Vector2(-999, -999) && d.normal == Vector2(-999, -999) && d.penetration == -999 &&
           d.collider == nullptr;
}

// Edges count as overlap in both directions. Each case is run with `a` first and with `b` first,
// so an asymmetric test would fail on the swapped line.
TEST(Collision, BoxesOverlapOnClosedIntervals) {
    struct Case {
        const char* what;
        Vector2 bAt;
        float bWidth;
        bool overlap;
    };
    // Box a is 20 x 20 centred on (0, 0): x and y span [-10, 10].
    const Case cases[] = {
        {"sharing the right edge", {20, 0}, 20, true},
        {"touching at a corner", {20, 20}, 20, true},
        {"a hair apart", {20.01f, 0}, 20, false},
        {"one inside the other", {2, 3}, 4, true},
        {"zero width reaching the edge", {10, 0}, 0, true},
        {"zero width just beyond", {10.01f, 0}, 0, false},
    };
    auto a = Box({0, 0}, 20, 20);
    for (const Case& c : cases) {
        // `b` is always 20 high and centred on `bAt`. For the corner case at (20, 20) its spans
        // are [10, 30] on each axis, so it meets `a` only at the single point (10, 10).
        auto b = Box(c.bAt, c.bWidth, 20);
        // Passing a null record asks only for the boolean answer.
        EXPECT_EQ(Collider::Collide(a->shape(), b->shape(), nullptr), c.overlap) << c.what;
        EXPECT_EQ(Collider::Collide(b->shape(), a->shape(), nullptr), c.overlap) << c.what << " (swapped)";
    }
}

// The box at (10, 10) spans [0, 20]. Points on its left edge (0, 10) and its bottom edge (10, 20)
// are rejected, so the point test uses strict bounds, unlike the closed box-box test above. The
// circle accepts (3, 4), which lies exactly at distance 5.
TEST(Collision, PointOnABoxEdgeIsOutsideButOnACircleIsInside) {
    auto box = Box({10, 10}, 20, 20);
    EXPECT_TRUE(box->shape()->IntersectsPoint({10, 10}));
    EXPECT_FALSE(box->shape()->IntersectsPoint({0, 10}));
    EXPECT_FALSE(box->shape()->IntersectsPoint({10, 20}));
    EXPECT_TRUE(box->shape()->IntersectsPoint({0.01f, 19.99f}));

    auto circle = Circle({0, 0}, 5);
    EXPECT_TRUE(circle->shape()->IntersectsPoint({3, 4}));
    EXPECT_FALSE(circle->shape()->IntersectsPoint({3, 4.01f}));
}

// The centres are 10 apart, which equals the radius sum 4 + 6, so the circles touch at zero depth.
// The reported hit point (5, 0) is the midpoint of the two centres, not a surface point.
TEST(Collision, CirclesExactlyTouchingOverlapWithNoPenetrationAndHitMidway) {
    auto a = Circle({10, 0}, 4);
    auto b = Circle({0, 0}, 6);
    CollisionData d = Untouched();
    ASSERT_TRUE(Collider::Collide(a->shape(), b->shape(), &d));
    EXPECT_EQ(d.penetration, 0.0f);
    EXPECT_TRUE(Near(d.hitPoint, {5, 0}));
    EXPECT_TRUE(Near(d.normal, {1, 0})) << "from b toward a";
    EXPECT_EQ(d.collider, nullptr) << "the circle pair does not name a collider";

    // The centres are 10.01 apart, just over the radius sum of 10.
    auto apart = Circle({10.01f, 0}, 4);
    EXPECT_FALSE(Collider::Collide(apart->shape(), b->shape(), nullptr));
}

// With zero distance between centres there is no direction, so the normal stays (0, 0). The
// penetration is the full sum 2 + 5 = 7.
TEST(Collision, ConcentricCirclesHaveNoNormalAndTheWholeSumAsPenetration) {
    auto a = Circle({3, 3}, 2);
    auto b = Circle({3, 3}, 5);
    CollisionData d = Untouched();
    ASSERT_TRUE(Collider::Collide(a->shape(), b->shape(), &d));
    EXPECT_EQ(d.normal, Vector2(0, 0));
    EXPECT_FLOAT_EQ(d.penetration, 7);
    EXPECT_TRUE(Near(d.hitPoint, {3, 3}));
}

// The circle's centre (10, -5) lies inside the box's [-50, 50] span. The hit is reported, but the
// record keeps every sentinel, so callers cannot read contact data in this case.
TEST(Collision, CircleCentredInsideABoxHitsWithoutWritingData) {
    auto box = Box({0, 0}, 100, 100);
    auto circle = Circle({10, -5}, 3);
    CollisionData d = Untouched();
    EXPECT_TRUE(Collider::Collide(circle->shape(), box->shape(), &d));
    EXPECT_TRUE(IsUntouched(d));
}

TEST(Collision, CircleBelowABoxReportsTheBottomEdge) {
    // Box spans x, y in [0, 100]; the circle dips 4 pixels into the bottom edge.
    auto box = Box({50, 50}, 100, 100);
    // The circle's lowest point is y = 106 - 10 = 96, which is 4 inside the bottom edge at y =
    // 100. The normal points from the box toward the circle, and `collider` names the circle.
    auto circle = Circle({30, 106}, 10);
    CollisionData d = Untouched();
    ASSERT_TRUE(Collider::Collide(circle->shape(), box->shape(), &d));
    EXPECT_TRUE(Near(d.normal, {0, 1}));
    EXPECT_NEAR(d.penetration, 4, kEps);
    EXPECT_EQ(d.collider, circle->shape());
    // The edge runs bottom-right -> bottom-left: its start (100, 100) pulled to
    // within the radius of the circle's origin.
    Vector2 toStart = Vector2(100, 100) - Vector2(30, 106);
    // The vector to the start is (70, -6), about 70.3 long. Because that is beyond the radius, it
    // is shortened to length 10 from the circle's centre.
    EXPECT_TRUE(Near(d.hitPoint, Vector2(30, 106) + toStart.Normalized(10)));
}

TEST(Collision, CircleOverTopAndLeftEdgesReportsTheTopEdgeWhichIsTestedFirst) {
    auto box = Box({50, 50}, 100, 100);
    // The circle's centre is left of and below the box's top-left corner. The distance to (0, 0)
    // is sqrt(9 + 100) ≈ 10.44 < 20, so the expected penetration is about 9.56.
    auto circle = Circle({-3, 10}, 20);
    CollisionData d = Untouched();
    ASSERT_TRUE(Collider::Collide(circle->shape(), box->shape(), &d));
    // The top edge's closest point to the centre is its left end (0, 0); the
    // left edge would have given (0, 10) and the normal (-1, 0).
    EXPECT_TRUE(Near(d.normal, Vector2(-3, 10).Normalized()));
    EXPECT_NEAR(d.penetration, 20 - std::sqrt(109.0f), kEps);
    // Because (0, 0) lies within the radius, it is reported unchanged rather than pulled in.
    EXPECT_TRUE(Near(d.hitPoint, {0, 0})) << "the top edge's start is within the radius";
}

TEST(Collision, BoxAndCircleGiveTheSameAnswerInEitherOrder) {
    // The positions cover two edge hits, a right-edge hit (108, 50), a top hit (50, -7), a miss
    // (120, 120) and a centre inside the box (50, 50), where both records must stay untouched.
    const Vector2 circleAt[] = {{30, 106}, {-3, 10}, {108, 50}, {50, -7}, {120, 120}, {50, 50}};
    auto box = Box({50, 50}, 100, 100);
    for (Vector2 at : circleAt) {
        auto circle = Circle(at, 10);
        CollisionData d1 = Untouched(), d2 = Untouched();
        bool hit1 = Collider::Collide(circle->shape(), box->shape(), &d1);
        bool hit2 = Collider::Collide(box->shape(), circle->shape(), &d2);
        EXPECT_EQ(hit1, hit2) << at.x << ", " << at.y;
        // Exact equality is required, so the swapped call must produce bit-identical data, not
        // just close values.
        EXPECT_EQ(d1.hitPoint, d2.hitPoint);
        EXPECT_EQ(d1.normal, d2.normal);
        EXPECT_EQ(d1.penetration, d2.penetration);
        EXPECT_EQ(d1.collider, d2.collider);
    }
}

TEST(Collision, EntityScaleWidensBoxesAndAveragesIntoCircleRadius) {
    // A 10 x 10 box with scale (2, 1) becomes 20 x 10 around the origin.
    Body box(new RectangleCollider(10, 10), {0, 0}, {2, 1});
    auto* rect = static_cast<RectangleCollider*>(box.shape());
    EXPECT_FLOAT_EQ(rect->GetLeft(), -10);
    EXPECT_FLOAT_EQ(rect->GetRight(), 10);
    EXPECT_FLOAT_EQ(rect->GetTop(), -5);
    EXPECT_FLOAT_EQ(rect->GetBottom(), 5);

    Body mirrored(new RectangleCollider(10, 10), {0, 0}, {-2, 1});
    // With scale -2, the width is still 20 and the left edge stays at -10.
    EXPECT_FLOAT_EQ(static_cast<RectangleCollider*>(mirrored.shape())->GetLeft(), -10) << "scale sign is ignored";

    Body circle(new CircleCollider(10), {0, 0}, {2, 1});
    // The radius takes the mean of the two scale factors: 10 * (2 + 1) / 2 = 15.
    EXPECT_FLOAT_EQ(static_cast<CircleCollider*>(circle.shape())->GetRadius(), 15);
}

TEST(Collision, RotationTurnsACircleOffsetButNeverABox) {
    // A 90-degree turn maps offset (10, 0) to (0, 10), putting the centre at (100, 110).
    Body circle(new CircleCollider(1, {10, 0}), {100, 100}, {1, 1}, 90);
    EXPECT_TRUE(Near(static_cast<CircleCollider*>(circle.shape())->GetCenter(), {100, 110}));

    // The box offset is added unrotated, giving a centre of (110, 100). The width 4 stays on x and
    // the height 2 stays on y.
    Body box(new RectangleCollider(4, 2, {10, 0}), {100, 100}, {1, 1}, 90);
    auto* rect = static_cast<RectangleCollider*>(box.shape());
    EXPECT_FLOAT_EQ(rect->GetLeft(), 108);
    EXPECT_FLOAT_EQ(rect->GetRight(), 112);
    EXPECT_FLOAT_EQ(rect->GetTop(), 99);
    EXPECT_FLOAT_EQ(rect->GetBottom(), 101);
}

// The box first sits at the origin, about 1000 away from the circle. After parenting, its world
// position becomes (1000, 0). The second Collide sees this, so shapes read the entity's position
// when tested, not when attached.
TEST(Collision, ShapesFollowTheirEntityThroughItsParents) {
    Entity parent;
    parent.position = {1000, 0};
    auto box = Box({0, 0}, 10, 10);
    auto circle = Circle({1000, 0}, 3);
    EXPECT_FALSE(Collider::Collide(box->shape(), circle->shape(), nullptr));
    box->entity.parent = &parent;
    EXPECT_TRUE(Collider::Collide(box->shape(), circle->shape(), nullptr));
}

TEST(Collision, CircleAgainstThickSegments) {
    auto circle = Circle({0, 0}, 5);
    auto* c = circle->shape();
    struct Case {
        const char* what;
        Vector2 a, b;
        float lineRadius;
        bool hit;
    };
    const Case cases[] = {
        {"passing through", {-10, 0}, {10, 0}, 0, true},
        {"grazing", {-10, 5}, {10, 5}, 0, true},
        {"just beyond", {-10, 5.01f}, {10, 5.01f}, 0, false},
        {"beyond, but thick enough", {-10, 7}, {10, 7}, 2, true},
        {"ending short of the circle", {-20, 0}, {-6, 0}, 0, false},
        {"of zero length at the centre", {0, 0}, {0, 0}, 0, false},
        {"not a number", {std::numeric_limits<float>::quiet_NaN(), 0}, {10, 0}, 0, false},
    };
    for (const Case& k : cases) EXPECT_EQ(c->IntersectsLine(k.a, k.b, k.lineRadius, nullptr), k.hit) << k.what;

    CollisionData d = Untouched();
    // The segment y = 3 is 3 from the centre, so the penetration is 5 - 3 = 2. The normal points
    // from the segment toward the centre above it. The hit point lies at radius distance in the
    // direction of the segment's start.
    ASSERT_TRUE(c->IntersectsLine({-10, 3}, {10, 3}, 0, &d));
    EXPECT_TRUE(Near(d.normal, {0, -1})) << "from the segment toward the circle";
    EXPECT_NEAR(d.penetration, 2, kEps);
    EXPECT_TRUE(Near(d.hitPoint, Vector2(-10, 3).Normalized(5)));
    EXPECT_EQ(d.collider, c);
}

TEST(Collision, BoxAgainstSegments) {
    auto box = Box({0, 0}, 20, 20);
    auto* k = box->shape();
    struct Case {
        const char* what;
        Vector2 a, b;
        bool hit;
    };
    // The box spans [-10, 10]. A segment lying exactly on the top edge at y = -10 counts as
    // touching; the one at y = 11 is clear.
    const Case cases[] = {
        {"crossing two edges", {-20, 0}, {20, 0}, true},
        {"ending inside", {-20, 0}, {0, 0}, true},
        {"wholly inside", {-5, 0}, {5, 0}, true},
        {"passing by", {-20, 11}, {20, 11}, false},
        {"lying on the top edge", {-20, -10}, {20, -10}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(k->IntersectsLine(c.a, c.b, 0, nullptr), c.hit) << c.what;

    // With a record asked for only edge crossings count, so a segment wholly
    // inside reports no hit; a crossing writes the hit point and nothing else.
    CollisionData inside = Untouched();
    // The same inside segment is a hit with a null record, so passing a record changes the answer.
    EXPECT_FALSE(k->IntersectsLine({-5, 0}, {5, 0}, 0, &inside));
    CollisionData crossing = Untouched();
    // The vertical segment crosses the top edge at (0, -10) and the bottom edge at (0, 10). Only
    // the top crossing is reported.
    ASSERT_TRUE(k->IntersectsLine({0, -30}, {0, 30}, 0, &crossing));
    EXPECT_TRUE(Near(crossing.hitPoint, {0, -10})) << "the top edge is tried first";
    EXPECT_EQ(crossing.normal, Vector2(-999, -999));
    EXPECT_EQ(crossing.penetration, -999);
}

// `loose` belongs to no entity, so it never hits, even with a radius of 100 around the origin. A
// null collider also returns false.
TEST(Collision, DetachedCollidersAreNeverHit) {
    CircleCollider loose(100);
    auto circle = Circle({0, 0}, 5);
    EXPECT_FALSE(Collider::Collide(&loose, circle->shape(), nullptr));
    EXPECT_FALSE(Collider::Collide(circle->shape(), &loose, nullptr));
    EXPECT_FALSE(Collider::Collide(nullptr, circle->shape(), nullptr));
}

} // namespace
