// The body file is generated from the same outlines as the pictures; these tests check
// that what the stages rely on holds: every piece is a convex polygon inside its picture,
// the wig settles level on each ojisan's head, and it slides off a tilted bar.
#include <chipmunk/chipmunk.h>
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

struct Body {
    double mass = 0;
    double friction = 0;
    // Outlines in points relative to the centre of the picture, with y pointing up.
    std::vector<std::vector<cpVect>> polygons;
};

std::string resource(const std::string& name) { return std::string(WIG_RESOURCES_DIR) + "/" + name; }

// Reads text of the form "{x,y}": "{12.5,-3}" gives (12.5, -3). Malformed text fails the running
// test but does not stop it, and coordinates that were not read stay 0.
cpVect parsePoint(const char* text) {
    double x = 0, y = 0;
    EXPECT_EQ(std::sscanf(text, "{%lf,%lf}", &x, &y), 2) << text;
    return cpv(x, y);
}

// v is preset because plist_get_real_val leaves it alone when the node is not a real, so such an
// entry reads as 0.
double real(plist_t dict, const char* key) {
    double v = 0;
    plist_get_real_val(plist_dict_get_item(dict, key), &v);
    return v;
}

// Copies everything it needs out of the plist tree, so the result outlives the tree. A file that
// is missing or does not parse gives an empty map, which then fails the size check or makes at()
// throw in the tests.
std::map<std::string, Body> loadBodies() {
    std::ifstream in(resource("physics/physics.plist"), std::ios::binary);
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    plist_t root = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
    std::map<std::string, Body> out;
    if (!root) return out;
    plist_t bodies = plist_dict_get_item(root, "bodies");
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(bodies, &it);
    char* key = nullptr;
    plist_t value = nullptr;
    // The iterator hands out an allocated copy of each key, freed at the end of the round, and a
    // null key after the last entry. The value nodes still belong to root.
    for (plist_dict_next_item(bodies, it, &key, &value); key; plist_dict_next_item(bodies, it, &key, &value)) {
        Body body;
        // Only the first fixture of a body is read.
        plist_t fixture = plist_array_get_item(plist_dict_get_item(value, "fixtures"), 0);
        body.mass = real(fixture, "mass");
        body.friction = real(fixture, "friction");
        plist_t polygons = plist_dict_get_item(fixture, "polygons");
        for (uint32_t p = 0; p < plist_array_get_size(polygons); ++p) {
            plist_t points = plist_array_get_item(polygons, p);
            std::vector<cpVect> verts;
            for (uint32_t v = 0; v < plist_array_get_size(points); ++v) {
                char* text = nullptr;
                plist_get_string_val(plist_array_get_item(points, v), &text);
                verts.push_back(parsePoint(text));
                free(text);
            }
            body.polygons.push_back(verts);
        }
        out[key] = body;
        free(key);
        key = nullptr;
    }
    free(it);
    plist_free(root);
    return out;
}

// Width and height from a PNG's header chunk.
std::pair<int, int> pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type, 4
    // of width, 4 of height. A file that cannot be opened leaves zeros, so its size is 0x0 and
    // matches no expected size.
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    // PNG stores numbers with the high byte first: 0, 0, 0, 180 is 180.
    auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {be(16), be(20)};
}

// The keys must be exactly the body names in the plist. A body added there needs its picture here,
// or the count check in the first test fails.
const std::map<std::string, std::string> kPictureOfBody = {
    {"hair", "Game/katsura.png"},
    {"ojisan_00", "Game/chara_00_00.png"},
    {"ojisan_01", "Game/chara_01_00.png"},
    {"ojisan_02", "Game/chara_04_00.png"},
    {"game_gimmick", "Game/game_gimmick.png"},
    {"game_gimmick_200", "Game/game_gimmick_200.png"},
    {"game_gimmick_300", "Game/game_gimmick_300.png"},
};

TEST(BodyFile, EveryPieceIsConvexAndInsideItsPicture) {
    auto bodies = loadBodies();
    ASSERT_EQ(bodies.size(), kPictureOfBody.size());
    for (const auto& [name, picture] : kPictureOfBody) {
        SCOPED_TRACE(name);
        // Checked first because bodies[name] would insert an empty body for a missing name, and a
        // body without polygons passes the loop below.
        ASSERT_TRUE(bodies.count(name));
        auto [w, h] = pngSize(resource(picture));
        ASSERT_GT(w, 0);
        for (const auto& poly : bodies[name].polygons) {
            const size_t n = poly.size();
            ASSERT_GE(n, 3u);
            for (size_t i = 0; i < n; ++i) {
                // Three corners in a row, wrapping round the end: with four vertices, i = 3 takes
                // vertices 3, 0 and 1.
                const cpVect a = poly[i], b = poly[(i + 1) % n], c = poly[(i + 2) % n];
                // A positive cross product is a left turn, so the outline must run
                // counter-clockwise. Three corners on one line, or a repeated vertex, give 0 and
                // fail too.
                EXPECT_GT(cpvcross(cpvsub(b, a), cpvsub(c, b)), 0) << "not convex at vertex " << i;
                // Coordinates count from the picture's centre: a 300x18 bar allows x from -150 to
                // 150 and y from -9 to 9.
                EXPECT_LE(std::abs(a.x), w / 2.0);
                EXPECT_LE(std::abs(a.y), h / 2.0);
            }
        }
    }
}

TEST(BodyFile, PicturesHaveTheSizesTheLayoutAssumes) {
    // 260 is ten digit cells of 26 pixels, the width the number map test uses for the same
    // picture.
    const std::map<std::string, std::pair<int, int>> sizes = {
        {"Title/bg.png", {1, 1}},
        {"Game/num_stage.png", {260, 47}},
        {"Game/game_gimmick.png", {250, 18}},
        // Short of 200, so the two bars stage 20 spins 200 apart never touch.
        {"Game/game_gimmick_200.png", {180, 18}},
        {"Game/game_gimmick_300.png", {300, 18}},
    };
    for (const auto& [picture, size] : sizes) EXPECT_EQ(pngSize(resource(picture)), size) << picture;
}

// A small world in the game's units: the wig as the game builds it (mass 1, moment from
// the file, a spin limit) and one fixed body.
class Drop {
public:
    Drop(const Body& fixedShape, cpVect fixedAt, double fixedAngle, const Body& wigShape, double spinLimit)
        : space_(cpSpaceNew()), spinLimit_(spinLimit) {
        cpSpaceSetGravity(space_, cpv(0, -980));
        // A kinematic body ignores gravity and contacts, and with no velocity set it keeps the
        // position and angle given here.
        fixed_ = cpSpaceAddBody(space_, cpBodyNewKinematic());
        cpBodySetPosition(fixed_, fixedAt);
        cpBodySetAngle(fixed_, fixedAngle);
        addShapes(fixed_, fixedShape);
        const auto& verts = wigShape.polygons.at(0);
        // The moment comes from the first polygon alone, while addShapes gives the wig all of
        // them.
        double moment = cpMomentForPoly(1.0, static_cast<int>(verts.size()), verts.data(), cpvzero, 0);
        wig_ = cpSpaceAddBody(space_, cpBodyNew(1.0, moment));
        // The callback below captures nothing, as Chipmunk takes a plain function pointer, so it
        // finds the spin limit through this pointer. The Drop must therefore stay at its address
        // while the space is stepped.
        cpBodySetUserData(wig_, this);
        cpBodySetVelocityUpdateFunc(wig_, [](cpBody* body, cpVect g, cpFloat damping, cpFloat dt) {
            // The standard update comes first, so the clamp also covers the spin it adds. The
            // limit is in radians per second: 0.1 is about 5.7 degrees a second.
            cpBodyUpdateVelocity(body, g, damping, dt);
            const double limit = static_cast<Drop*>(cpBodyGetUserData(body))->spinLimit_;
            cpBodySetAngularVelocity(body, std::clamp(cpBodyGetAngularVelocity(body), -limit, limit));
        });
        addShapes(wig_, wigShape);
    }
    ~Drop() {
        for (cpShape* s : shapes_) cpShapeFree(s);
        cpBodyFree(wig_);
        cpBodyFree(fixed_);
        cpSpaceFree(space_);
    }
    cpBody* wig() { return wig_; }
    void run(double seconds) {
        // Fixed steps of a sixtieth of a second, so a run repeats the same way: 6 seconds are 360
        // steps.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) cpSpaceStep(space_, 1.0 / 60);
    }

private:
    void addShapes(cpBody* body, const Body& def) {
        for (const auto& verts : def.polygons) {
            // Chipmunk builds the convex hull of these points, so a dent in an outline would be
            // filled in silently. That is why the first test insists on convex pieces.
            cpShape* s = cpPolyShapeNew(body, static_cast<int>(verts.size()), verts.data(), cpTransformIdentity, 0);
            // Chipmunk multiplies the friction of the two touching shapes, so both bodies' values
            // decide whether the wig slides.
            cpShapeSetFriction(s, def.friction);
            shapes_.push_back(cpSpaceAddShape(space_, s));
        }
    }
    cpSpace* space_;
    cpBody* fixed_;
    cpBody* wig_;
    double spinLimit_;
    // Kept for the destructor, since freeing a space does not free the shapes and bodies added to
    // it.
    std::vector<cpShape*> shapes_;
};

// The highest vertex in the body's own coordinates. It is also the height in the world when the
// body stands unturned at the origin, as in the test below.
double headTop(const Body& ojisan) {
    double top = -1e9;
    for (const auto& poly : ojisan.polygons)
        for (const auto& v : poly) top = std::max(top, v.y);
    return top;
}

TEST(BodyFile, WigSettlesLevelOnEveryHead) {
    auto bodies = loadBodies();
    struct Case { double dx; double degrees; double spinLimit; };
    // Offsets to both sides, tilts both ways and several spin limits. At 0.4 radians a second,
    // levelling a 10 degree tilt (0.175 radians) takes about 0.44 of the 6 seconds.
    const Case cases[] = {{0, 0, 0.1}, {20, 0, 0.1}, {-20, 0, 0.4}, {0, 10, 0.4}, {10, -15, 0.7}};
    for (const char* name : {"ojisan_00", "ojisan_01", "ojisan_02"}) {
        const Body& ojisan = bodies.at(name);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + " dx " + std::to_string(c.dx) + " angle " + std::to_string(c.degrees));
            Drop drop(ojisan, cpvzero, 0, bodies.at("hair"), c.spinLimit);
            cpBodySetPosition(drop.wig(), cpv(c.dx, headTop(ojisan) + 200));
            cpBodySetAngle(drop.wig(), -c.degrees * M_PI / 180);   // node degrees turn clockwise
            drop.run(6);
            const double degrees = cpBodyGetAngle(drop.wig()) * 180 / M_PI;
            // Chipmunk does not wrap angles, so a wig that rolled over once would read about 360
            // and fail.
            EXPECT_LT(std::abs(degrees), 3.0);
            // A wig that slipped off the head can be level as well, so its centre must still be
            // above the top.
            EXPECT_GT(cpBodyGetPosition(drop.wig()).y, headTop(ojisan));
            EXPECT_LT(cpvlength(cpBodyGetVelocity(drop.wig())), 1.0);
        }
    }
}

TEST(BodyFile, WigSlidesOffATiltedRotatingBar) {
    auto bodies = loadBodies();
    const double tilt = 20 * M_PI / 180;
    Drop drop(bodies.at("game_gimmick_300"), cpvzero, tilt, bodies.at("hair"), 0.1);
    cpBodySetAngle(drop.wig(), tilt);
    // 25 units from the bar's centre, square to its surface: (0, 25) turned by 20 degrees is about
    // (-8.6, 23.5).
    cpBodySetPosition(drop.wig(), cpvrotate(cpvforangle(tilt), cpv(0, 25)));
    drop.run(3);
    // The low end of a 300 long bar at 20 degrees is at about 150 * sin 20 = 51 below the centre,
    // or 60 with its thickness, so at -100 the wig has left the bar.
    EXPECT_LT(cpBodyGetPosition(drop.wig()).y, -100);
}

}  // namespace
