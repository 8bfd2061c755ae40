#pragma once
// The catalogue of named rigid-body definitions read from the body file. Each definition is
// parsed once into plain records with its areas and moments worked out; bodies are built
// from the records on request and are independent of the catalogue afterwards.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/base/ref_ptr.h"

namespace engine {
class PhysicsBody;
class PropertyValue;
}  // namespace engine

class Polygon : public engine::Ref {
public:
    Polygon() = default;
    ~Polygon() override;

    engine::Vec2* vertices = nullptr;  // owned, numVertices long
    int numVertices = 0;
    float area = 0;  // signed: negative for counter-clockwise vertices
    float mass = 0;  // the fixture's mass shared out by area
    float momentum = 0;
};

enum FixtureType { POLYGON = 0, CIRCLE = 1 };

class FixtureData : public engine::Ref {
public:
    FixtureType fixtureType = POLYGON;
    float mass = 0;
    float elasticity = 0;
    float friction = 0;
    engine::Vec2 surfaceVelocity;
    int collisionType = 0;
    int group = 0;
    int layers = 0;
    float area = 0;
    float momentum = 0;
    bool isSensor = false;
    engine::Vec2 center;
    float radius = 0;
    std::vector<engine::RefPtr<Polygon>> polygons;
};

class BodyDef : public engine::Ref {
public:
    engine::Vec2 anchorPoint;
    std::vector<engine::RefPtr<FixtureData>> fixtures;
    float mass = 0;      // sum of the fixtures' masses
    float momentum = 0;  // the moment of the last fixture
};

class PEShapeCache {
public:
    static PEShapeCache* getInstance();
    PEShapeCache();
    ~PEShapeCache();

    // Loads every body of the file (found through the search paths). A body that lacks a key
    // or has an unknown fixture type is left out (logged) and the others still load; a name
    // already present is replaced. False when the file is empty or missing.
    bool addBodysWithFile(const std::string& plist);
    // A new body built from the definition, or nullptr if the name is unknown.
    engine::PhysicsBody* getPhysicsBodyByName(const std::string& name);
    bool removeBodysWithFile(const std::string& plist);
    bool removeAllBodys();
    void reset();
    void safeReleaseBodyDef(BodyDef* bodyDef);
    // The definition under name, or nullptr; for tools and tests that inspect the records.
    const BodyDef* getBodyDef(const std::string& name) const;

private:
    static std::unique_ptr<PEShapeCache> _instance;

    std::map<std::string, engine::RefPtr<BodyDef>> bodyDefs;
};
