/*
 * Loads physics body definitions from plist files into a PEShapeCache and checks the computed
 * masses, areas and moments, the rejection of damaged bodies, and the replacing, removing and
 * building of bodies. Definitions pass from addBodysWithFile through getBodyDef, where the numbers
 * are checked, to getPhysicsBodyByName, which makes a body for the physics world. Much of the
 * error handling is visible only as log lines, so the tests clear the log and search it
 * afterwards. A separate test at the end loads the physics file of the game itself.
 */
#include "GameEngine/PEShapeCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "engine/base/autorelease_pool.h"
#include "engine/base/log.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "tests/support/logged.h"
#include "tests/support/temp_directory.h"

namespace {

std::string fixture(const std::string& name) {
    return std::string(WIG_SOURCE_DIR) + "/tests/fixtures/physics/" + name;
}

class PEShapeCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Many tests provoke errors on purpose; their lines are kept for the checks but not
        // printed.
        engine::setLogToStderr(false);
        engine::clearLogLines();
    }
    void TearDown() override {
        // Releases what the test left in the pool, so no object is carried over into the next
        // test.
        engine::AutoreleasePool::getInstance()->clear();
        engine::setLogToStderr(true);
    }

    // An instance of its own instead of the shared one, so each test begins without definitions.
    PEShapeCache cache;
};

TEST_F(PEShapeCacheTest, MassIsTheSumAndMomentIsTheLastFixtures) {
    ASSERT_TRUE(cache.addBodysWithFile(fixture("catalogue.plist")));
    const BodyDef* def = cache.getBodyDef("two_fixtures");
    ASSERT_NE(def, nullptr);
    ASSERT_EQ(def->fixtures.size(), 2u);
    // 1 for the square plus 3 for the circle.
    EXPECT_FLOAT_EQ(def->mass, 4);
    // The square (mass 1, 20 x 20) has 800/12; the circle (mass 3, r 5 at (10, 0)) 3 * (25 + 100).
    EXPECT_NEAR(def->fixtures[0]->momentum, 800.0f / 12, 1e-3);
    EXPECT_FLOAT_EQ(def->fixtures[1]->momentum, 375);
    // The same as the circle's own moment: the square's 66.67 is not added, so the order of the
    // fixtures matters.
    EXPECT_FLOAT_EQ(def->momentum, 375);
    EXPECT_EQ(def->fixtures[1]->fixtureType, CIRCLE);
    EXPECT_EQ(def->fixtures[1]->center, engine::Vec2(10, 0));
    EXPECT_NEAR(def->fixtures[1]->area, 25 * 3.1415927, 1e-3);
}

TEST_F(PEShapeCacheTest, PolygonAreasAreSignedAndMassFollowsThem) {
    ASSERT_TRUE(cache.addBodysWithFile(fixture("catalogue.plist")));
    struct Case {
        const char* body;
        float areas[2];
        float masses[2];
    };
    // A counter-clockwise 20 x 20 square has area -400; a 10 x 10 one -100, or +100 clockwise.
    const Case cases[] = {
        {"mixed_winding", {-400, 100}, {4, -1}},
        {"one_winding", {-400, -100}, {4, 1}},
        {"flat", {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        const BodyDef* def = cache.getBodyDef(c.body);
        ASSERT_NE(def, nullptr) << c.body;
        const FixtureData& fixtureData = *def->fixtures.at(0);
        ASSERT_EQ(fixtureData.polygons.size(), 2u) << c.body;
        for (int i = 0; i < 2; ++i) {
            EXPECT_FLOAT_EQ(fixtureData.polygons[i]->area, c.areas[i]) << c.body << " polygon " << i;
            EXPECT_FLOAT_EQ(fixtureData.polygons[i]->mass, c.masses[i]) << c.body << " polygon " << i;
        }
    }
    const FixtureData& flat = *cache.getBodyDef("flat")->fixtures.at(0);
    // A value that is not a number would fail this comparison too, as it equals nothing.
    EXPECT_EQ(flat.momentum, 0);
    EXPECT_EQ(cache.getBodyDef("flat")->momentum, 0);
}

TEST_F(PEShapeCacheTest, BrokenBodiesAreLeftOutAndTheRestLoads) {
    ASSERT_TRUE(cache.addBodysWithFile(fixture("catalogue.plist")));
    // The three stand in the same file as the bodies checked at the end, so one broken body must
    // not stop the rest from loading.
    for (const char* name : {"missing_key", "unknown_type", "bad_point"}) {
        EXPECT_EQ(cache.getBodyDef(name), nullptr) << name;
        EXPECT_TRUE(logged("PEShapeCache: body " + std::string(name) + " of " + fixture("catalogue.plist") +
                           " not loaded"))
            << name;
    }
    EXPECT_TRUE(logged("PEShapeCache: fixture rejected: bad or missing \"friction\""));
    EXPECT_TRUE(logged("PEShapeCache: fixture rejected: bad or missing \"fixture_type \"BOX\"\""));
    for (const char* name : {"two_fixtures", "flat", "mixed_winding", "one_winding", "sensor"}) {
        EXPECT_NE(cache.getBodyDef(name), nullptr) << name;
    }
}

// A body file of two square bodies, "good" and "bad", where the bad one's mass and first vertex
// are written as given.
std::string twoBodies(const std::string& badMass, const std::string& badVertex) {
    // Writes one body with a single square polygon. The mass comes with its tag, so a case can
    // swap the number for a text, and only the first vertex varies; with {-10,-10} the four form a
    // 20 x 20 square.
    const auto body = [](const std::string& name, const std::string& mass, const std::string& vertex) {
        return "<key>" + name + "</key><dict><key>anchorpoint</key><string>{0.5,0.5}</string>"
               "<key>fixtures</key><array><dict>"
               "<key>friction</key><real>0.5</real><key>elasticity</key><real>0</real>"
               "<key>mass</key>" + mass + "<key>surface_velocity</key><string>{0,0}</string>"
               "<key>layers</key><integer>1</integer><key>group</key><integer>0</integer>"
               "<key>collision_type</key><integer>0</integer><key>isSensor</key><false/>"
               "<key>fixture_type</key><string>POLYGON</string><key>polygons</key><array><array>"
               "<string>" + vertex + "</string><string>{10,-10}</string><string>{10,10}</string>"
               "<string>{-10,10}</string></array></array></dict></array></dict>";
    };
    return "<plist><dict><key>bodies</key><dict>" + body("good", "<real>1</real>", "{-10,-10}") +
           body("bad", badMass, badVertex) +
           "</dict><key>metadata</key><dict><key>format</key><integer>1</integer></dict></dict></plist>";
}

TEST_F(PEShapeCacheTest, NumbersThatAreNotFiniteOrNotNumbersLeaveTheBodyOut) {
    struct Case {
        const char* what;
        std::string mass;
        std::string vertex;
    };
    // A float ends at about 3.4e38, so 1e39 does not fit. In the last case 1e30 does fit, but a
    // product of two such coordinates, 1e60, does not, so checking the numbers as read is not
    // enough.
    const Case cases[] = {
        {"mass nan", "<real>nan</real>", "{-10,-10}"},
        {"mass inf", "<real>inf</real>", "{-10,-10}"},
        {"mass beyond a float", "<real>1e39</real>", "{-10,-10}"},
        {"mass a text", "<string>heavy</string>", "{-10,-10}"},
        {"vertex nan", "<real>1</real>", "{nan,-10}"},
        {"vertex inf", "<real>1</real>", "{-10,inf}"},
        {"area beyond a float", "<real>1</real>", "{-1e30,-1e30}"},
    };
    TempDirectory dir;
    const std::string path = dir.path() + "damaged.plist";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening the file empties it, and the temporary stream closes at the end of the
        // statement, so the cache reads exactly this case.
        std::ofstream(path) << twoBodies(c.mass, c.vertex);
        // A new cache for each case, or "good" could still be there from the case before.
        PEShapeCache damaged;
        ASSERT_TRUE(damaged.addBodysWithFile(path));
        EXPECT_EQ(damaged.getBodyDef("bad"), nullptr);
        ASSERT_NE(damaged.getBodyDef("good"), nullptr);
        EXPECT_NE(damaged.getPhysicsBodyByName("good"), nullptr);
    }
}

TEST_F(PEShapeCacheTest, EmptyOrMissingFileIsReportedAndChangesNothing) {
    ASSERT_TRUE(cache.addBodysWithFile(fixture("catalogue.plist")));
    for (const char* file : {"empty.plist", "no_such_file.plist"}) {
        // Without this, the lines of the first file would satisfy the checks for the second.
        engine::clearLogLines();
        EXPECT_FALSE(cache.addBodysWithFile(fixture(file))) << file;
        EXPECT_TRUE(logged("Assert failed: Shape-file not found")) << file;
        EXPECT_TRUE(logged("Assert failed: plist file empty or not existing")) << file;
    }
    // The definitions loaded before the failed calls are still there.
    EXPECT_NE(cache.getBodyDef("two_fixtures"), nullptr);
}

TEST_F(PEShapeCacheTest, ReloadingReplacesDefinitionsEvenWithAnUnknownFormat) {
    ASSERT_TRUE(cache.addBodysWithFile(fixture("catalogue.plist")));
    EXPECT_FALSE(logged("Assert failed: format not supported!"));
    ASSERT_TRUE(cache.addBodysWithFile(fixture("replacement.plist")));
    EXPECT_TRUE(logged("Assert failed: format not supported!"));
    // The mass was 4 with two fixtures before; the later file replaces the whole definition
    // instead of adding to it.
    EXPECT_FLOAT_EQ(cache.getBodyDef("two_fixtures")->mass, 9);
    EXPECT_EQ(cache.getBodyDef("two_fixtures")->fixtures.size(), 1u);
    EXPECT_NE(cache.getBodyDef("extra"), nullptr);
    // The replacement file does not name this body, so it stays from the first file.
    EXPECT_NE(cache.getBodyDef("one_winding"), nullptr);

    // Removal goes by the names in the given file. "two_fixtures" is gone altogether; its earlier
    // definition does not come back.
    ASSERT_TRUE(cache.removeBodysWithFile(fixture("replacement.plist")));
    EXPECT_EQ(cache.getBodyDef("two_fixtures"), nullptr);
    EXPECT_EQ(cache.getBodyDef("extra"), nullptr);
    EXPECT_NE(cache.getBodyDef("one_winding"), nullptr);
}

TEST_F(PEShapeCacheTest, BuildsBodiesThatOutliveTheirDefinitions) {
    ASSERT_TRUE(cache.addBodysWithFile(fixture("catalogue.plist")));
    // The RefPtr holds the body for the rest of the test, beyond the removal of the definitions.
    engine::RefPtr<engine::PhysicsBody> body = cache.getPhysicsBodyByName("two_fixtures");
    ASSERT_TRUE(body);
    EXPECT_FLOAT_EQ(body->getMass(), 4);
    EXPECT_FLOAT_EQ(body->getMoment(), 375);
    EXPECT_EQ(body->getNode(), nullptr);
    ASSERT_EQ(body->getShapes().size(), 2u);
    // The shapes come in the order of the fixtures, so index 1 is the circle.
    const engine::PhysicsShape& circle = *body->getShapes()[1];
    EXPECT_EQ(circle.getOffset(), engine::Vec2(10, 0));
    EXPECT_EQ(circle.getGroup(), 7);
    EXPECT_FLOAT_EQ(circle.getMaterial().restitution, 0.25f);
    EXPECT_FLOAT_EQ(circle.getMaterial().friction, 0.5f);
    EXPECT_EQ(body->getShapes()[0]->getGroup(), 0);

    EXPECT_TRUE(cache.removeAllBodys());
    EXPECT_TRUE(logged(" PEShapeCache removeAllbodys"));
    EXPECT_EQ(cache.getBodyDef("two_fixtures"), nullptr);
    // The body keeps its shapes after the definitions are gone, so removing them is possible while
    // bodies are in use.
    EXPECT_EQ(body->getShapes().size(), 2u);

    engine::clearLogLines();
    EXPECT_EQ(cache.getPhysicsBodyByName("two_fixtures"), nullptr);
    EXPECT_TRUE(logged("PEShapeCache::getPhysicsBodyByName"));
    EXPECT_TRUE(logged("Assert failed: Body not found"));
}

TEST_F(PEShapeCacheTest, ReleasingADefinitionClearsItsRecords) {
    ASSERT_TRUE(cache.addBodysWithFile(fixture("catalogue.plist")));
    // getBodyDef gives a const pointer, and the release needs a changeable one. The two RefPtrs
    // keep the definition and its polygon alive, so their cleared records can still be read
    // afterwards.
    engine::RefPtr<BodyDef> def(const_cast<BodyDef*>(cache.getBodyDef("one_winding")));
    engine::RefPtr<Polygon> polygon = def->fixtures[0]->polygons[0];
    cache.safeReleaseBodyDef(def.get());
    EXPECT_TRUE(def->fixtures.empty());
    EXPECT_EQ(polygon->vertices, nullptr);
    EXPECT_EQ(polygon->numVertices, 0);
}

TEST_F(PEShapeCacheTest, ASensorFixtureStillCollides) {
    ASSERT_TRUE(cache.addBodysWithFile(fixture("catalogue.plist")));
    engine::PhysicsWorld world(nullptr, nullptr);
    world.setGravity({0, -500});
    world.addBody(engine::PhysicsBody::createEdgeBox({400, 40}, {}, 1, {0, -60}));
    // The box was added first, so it is body 0. It must not move, or it would fall along with the
    // square.
    world.getBodies()[0]->setDynamic(false);
    engine::PhysicsBody* sensor = cache.getPhysicsBodyByName("sensor");
    world.addBody(sensor);
    // Two seconds of simulation. The fall of about 30 units at a gravity of 500 takes roughly a
    // third of a second, which leaves time to come to rest.
    for (int frame = 0; frame < 120; ++frame) world.step(1.0f / 60);
    // The edge box's top edge is at y -40; the 20 x 20 square rests on it.
    EXPECT_NEAR(sensor->getPosition().y, -40 + 0.5f + 10, 0.5f);
}

TEST_F(PEShapeCacheTest, EveryOperationLogsItsName) {
    {
        // The inner block destroys the cache before the log is searched, as the destructor's own
        // line is among those expected. The fixture's cache was constructed before SetUp cleared
        // the log, so it adds nothing.
        PEShapeCache local;
        local.addBodysWithFile(fixture("catalogue.plist"));
        local.removeBodysWithFile(fixture("replacement.plist"));
        local.reset();
    }
    // removeAllBodys and safeReleaseBodyDef are not called above; their lines must come from the
    // other operations or the destructor.
    for (const char* operation : {"PEShapeCache", "addBodysWithFile", "removeBodysWithFile", "reset",
                                  "removeAllBodys", "safeReleaseBodyDef", "~PEShapeCache"}) {
        EXPECT_TRUE(logged(std::string("PEShapeCache::") + operation)) << operation;
    }
}

}  // namespace

namespace {

// Works without the fixture, so it silences the log, clears it and empties the pool itself.
TEST(PEShapeCacheGameFile, EveryBodyTheGameAsksForLoadsAndSimulates) {
    engine::setLogToStderr(false);
    engine::clearLogLines();
    PEShapeCache cache;
    ASSERT_TRUE(cache.addBodysWithFile(std::string(WIG_RESOURCES_DIR) + "/physics/physics.plist"));
    // Searches each line the load wrote, so a single rejected body or failed assertion in the
    // shipped file is reported with its text.
    for (const std::string& line : engine::logLines()) {
        EXPECT_EQ(line.find("Assert failed"), std::string::npos) << line;
        EXPECT_EQ(line.find("not loaded"), std::string::npos) << line;
    }
    for (const char* name : {"hair", "ojisan_00", "ojisan_01", "ojisan_02", "game_gimmick", "game_gimmick_200",
                             "game_gimmick_300"}) {
        engine::RefPtr<engine::PhysicsBody> body = cache.getPhysicsBodyByName(name);
        ASSERT_TRUE(body) << name;
        EXPECT_FALSE(body->getShapes().empty()) << name;
        EXPECT_GT(body->getMass(), 0) << name;
        // Pieces wound in opposite directions would get masses of opposite sign, as in
        // "mixed_winding", and could pull the moment down to zero or below.
        EXPECT_GT(body->getMoment(), 0) << name << ": every piece is wound the same way";
    }
    engine::AutoreleasePool::getInstance()->clear();
    engine::setLogToStderr(true);
}

}  // namespace
