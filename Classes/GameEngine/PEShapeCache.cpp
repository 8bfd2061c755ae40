/*
 * Loads physics bodies described in property-list files and builds engine bodies from them by
 * name. addBodysWithFile parses a file and passes its entries down through readBody, readFixture
 * and readPolygon, where areas, masses and moments are worked out once; the finished records land
 * in bodyDefs. getPhysicsBodyByName only reads those records, so the file has to be added first. A
 * rejected fixture drops its whole body, while the file's other bodies still load.
 */
#include "GameEngine/PEShapeCache.h"

#include <cmath>
#include <cstdio>

#include "engine/base/log.h"
#include "engine/data/point_from_text.h"
#include "engine/data/property_list.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_moment.h"
#include "engine/physics/physics_shape.h"
#include "engine/storage/file_utils.h"

using engine::PropertyValue;
using engine::RefPtr;
using engine::Vec2;

namespace {

void logCall(const char* operation) { engine::log("%s::%s", "PEShapeCache", operation); }

void reportFailure(const char* message) { engine::log("Assert failed: %s", message); }

// A new record whose one reference belongs to the returned pointer.
template <typename T>
RefPtr<T> makeRecord() {
    // new gives the record a reference of its own besides the pointer's; without the release below
    // it would never be freed.
    RefPtr<T> record(new T());
    record->release();
    return record;
}

// Reads the keys of one dictionary of the body file. The first key that is missing or of the
// wrong kind is remembered, and every later read fails, so a caller checks once at the end.
class FieldReader {
public:
    // Only a reference is kept, so the dictionary must outlive the reader.
    explicit FieldReader(const PropertyValue& dictionary) : dictionary_(dictionary) {}

    float real(const char* key) {
        // A failed read yields 0, so a caller cannot tell it from a real 0 without ok(). As for
        // range, 1e39 exceeds the largest float, about 3.4e38.
        const auto value = static_cast<float>(read(key, &PropertyValue::real).value_or(0));
        // A number beyond a float's range would be infinite in the records.
        if (ok() && !std::isfinite(value)) fail(key);
        return value;
    }
    int integer(const char* key) { return static_cast<int>(read(key, &PropertyValue::integer).value_or(0)); }
    bool boolean(const char* key) { return read(key, &PropertyValue::boolean).value_or(false); }
    std::string_view text(const char* key) { return read(key, &PropertyValue::text).value_or(""); }
    Vec2 point(const char* key) {
        Vec2 point;
        const std::string_view written = text(key);
        if (ok() && !engine::pointFromText(written, point)) fail(key);
        return point;
    }
    // Gives the value itself, not its contents, so that a nested FieldReader can be built on it.
    const PropertyValue* dictionary(const char* key) {
        const PropertyValue* value = find(key);
        if (value && !value->dictionary()) value = fail(key);
        return value;
    }
    const PropertyValue::Array* array(const char* key) {
        const PropertyValue* value = find(key);
        const PropertyValue::Array* items = value ? value->array() : nullptr;
        if (value && !items) fail(key);
        return items;
    }

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // Failures found outside this reader (inside nested values) end the reading too.
    std::nullptr_t fail(const std::string& what) {
        // The first message is kept because later failures may merely follow from it.
        if (ok()) error_ = "bad or missing \"" + what + "\"";
        // Null lets a caller report a failure and return in one statement.
        return nullptr;
    }

private:
    const PropertyValue* find(const char* key) {
        // This check is what makes reads after a failure fail too, without a lookup.
        if (!ok()) return nullptr;
        const PropertyValue* value = dictionary_.find(key);
        return value ? value : fail(key);
    }
    template <typename T>
    std::optional<T> read(const char* key, std::optional<T> (PropertyValue::*kind)() const) {
        const PropertyValue* value = find(key);
        if (!value) return std::nullopt;
        std::optional<T> result = (value->*kind)();
        if (!result) fail(key);
        return result;
    }

    const PropertyValue& dictionary_;
    std::string error_;
};

// Failures are recorded in the fixture's reader, under the name of the whole list. A half-filled
// polygon is freed by its RefPtr, vertices included.
RefPtr<Polygon> readPolygon(const PropertyValue& points, FieldReader& reader) {
    const PropertyValue::Array* items = points.array();
    if (!items) return reader.fail("polygons");
    auto polygon = makeRecord<Polygon>();
    polygon->numVertices = static_cast<int>(items->size());
    polygon->vertices = new Vec2[items->size()];
    for (size_t i = 0; i < items->size(); ++i) {
        const std::optional<std::string_view> written = (*items)[i].text();
        if (!written || !engine::pointFromText(*written, polygon->vertices[i])) return reader.fail("polygons");
    }
    // Half the sum of v[k] x v[k-1] around the outline: negative when counter-clockwise.
    double twiceArea = 0;
    // For k = 0 the neighbour is the last vertex; adding numVertices keeps the index from going
    // negative. The unit square (0,0), (1,0), (1,1), (0,1) sums to -2, so its area is -1. An empty
    // outline skips the loop and has area 0.
    for (int k = 0; k < polygon->numVertices; ++k) {
        const Vec2 a = polygon->vertices[k];
        const Vec2 b = polygon->vertices[(k + polygon->numVertices - 1) % polygon->numVertices];
        twiceArea += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    polygon->area = static_cast<float>(twiceArea / 2);
    return polygon;
}

// Finite coordinates can still give areas and moments beyond a float's range; such a fixture
// cannot be simulated.
bool hasFiniteNumbers(const FixtureData& fixture) {
    if (!std::isfinite(fixture.area) || !std::isfinite(fixture.momentum)) return false;
    for (const auto& polygon : fixture.polygons)
        if (!std::isfinite(polygon->area) || !std::isfinite(polygon->mass) || !std::isfinite(polygon->momentum))
            return false;
    return true;
}

// Splits the fixture's mass among its polygons by area and adds up their moments. Mass 6 over
// areas -1 and -2, total -3, gives 6 * -1 / -3 = 2 and 6 * -2 / -3 = 4: the signs cancel when the
// outlines wind the same way. The caller must have set fixture.area, and it must not be 0.
void sharePolygonMass(FixtureData& fixture) {
    for (const auto& polygon : fixture.polygons) {
        polygon->mass = polygon->area * fixture.mass / fixture.area;
        polygon->momentum =
            engine::momentForPolygon(polygon->mass, polygon->vertices, polygon->numVertices, Vec2(), 0);
        fixture.momentum += polygon->momentum;
    }
}

// Reads the common fields, then the shape, and checks the reader once before masses and moments
// are worked out. Returns null, with the reason logged, for a fixture that cannot be used.
RefPtr<FixtureData> readFixture(const PropertyValue& entry) {
    FieldReader reader(entry);
    auto fixture = makeRecord<FixtureData>();
    fixture->friction = reader.real("friction");
    fixture->elasticity = reader.real("elasticity");
    fixture->mass = reader.real("mass");
    fixture->surfaceVelocity = reader.point("surface_velocity");
    fixture->layers = reader.integer("layers");
    fixture->group = reader.integer("group");
    fixture->collisionType = reader.integer("collision_type");
    fixture->isSensor = reader.boolean("isSensor");
    const std::string_view type = reader.text("fixture_type");

    double area = 0;
    if (type == "POLYGON") {
        fixture->fixtureType = POLYGON;
        const PropertyValue::Array* polygons = reader.array("polygons");
        // polygons is null when the key is missing or holds no array; the loop then does nothing
        // and the reader check below rejects the fixture.
        for (size_t i = 0; polygons && i < polygons->size() && reader.ok(); ++i) {
            RefPtr<Polygon> polygon = readPolygon((*polygons)[i], reader);
            if (!polygon) break;
            fixture->polygons.push_back(polygon);
            area += polygon->area;
        }
    } else if (type == "CIRCLE") {
        fixture->fixtureType = CIRCLE;
        const PropertyValue* circle = reader.dictionary("circle");
        if (circle) {
            FieldReader circleReader(*circle);
            fixture->radius = circleReader.real("radius");
            fixture->center = circleReader.point("position");
            // The check below looks only at the outer reader, so the nested reader's message has
            // to be carried over.
            if (!circleReader.ok()) reader.fail("circle: " + circleReader.error());
        }
        area += static_cast<double>(fixture->radius) * 3.1415927 * fixture->radius;
    } else if (reader.ok()) {
        // A missing fixture_type has failed already; this reports a type that is neither POLYGON
        // nor CIRCLE.
        reader.fail("fixture_type \"" + std::string(type) + "\"");
    }
    if (!reader.ok()) {
        engine::log("PEShapeCache: fixture rejected: %s", reader.error().c_str());
        return nullptr;
    }

    fixture->area = static_cast<float>(area);
    // Without this check a polygon fixture of zero area would divide by zero in sharePolygonMass.
    if (fixture->area != 0) {
        if (fixture->fixtureType == CIRCLE) {
            fixture->momentum =
                engine::momentForCircle(fixture->mass, fixture->radius, fixture->radius, fixture->center);
        } else {
            sharePolygonMass(*fixture);
        }
    }
    if (!hasFiniteNumbers(*fixture)) {
        engine::log("PEShapeCache: fixture rejected: its areas or moments are beyond a float's range");
        return nullptr;
    }
    return fixture;
}

// Builds one body whose mass is the sum of its fixtures' masses. One rejected fixture makes the
// result null, so no body is stored with part of its shape missing.
RefPtr<BodyDef> readBody(const PropertyValue& entry) {
    FieldReader reader(entry);
    auto body = makeRecord<BodyDef>();
    body->anchorPoint = reader.point("anchorpoint");
    const PropertyValue::Array* fixtures = reader.array("fixtures");
    // fixtures is null only after a failure, so this check must stand before the loop that
    // dereferences it.
    if (!reader.ok()) {
        engine::log("PEShapeCache: body rejected: %s", reader.error().c_str());
        return nullptr;
    }
    for (const PropertyValue& item : *fixtures) {
        if (!item.dictionary()) {
            engine::log("PEShapeCache: body rejected: a fixture is not a dictionary");
            return nullptr;
        }
        RefPtr<FixtureData> fixture = readFixture(item);
        if (!fixture) return nullptr;
        body->fixtures.push_back(fixture);
        body->mass += fixture->mass;
        body->momentum = fixture->momentum;
    }
    return body;
}

// The file's root dictionary, or None after reporting that there is none.
PropertyValue readBodyFile(const std::string& plist) {
    PropertyValue root = engine::parsePropertyList(engine::FileUtils::getInstance()->getStringFromFile(plist));
    const PropertyValue::Dictionary* entries = root.dictionary();
    // A missing file and an empty dictionary end alike: in None, which the callers test with
    // isNone().
    if (!entries || entries->empty()) {
        reportFailure("Shape-file not found");
        reportFailure("plist file empty or not existing");
        return PropertyValue();
    }
    return root;
}

}  // namespace

std::unique_ptr<PEShapeCache> PEShapeCache::_instance;

PEShapeCache* PEShapeCache::getInstance() {
    if (!_instance) _instance = std::make_unique<PEShapeCache>();
    return _instance.get();
}

// vertices may be null here, after safeReleaseBodyDef; delete[] then does nothing.
Polygon::~Polygon() { delete[] vertices; }

PEShapeCache::PEShapeCache() { logCall("PEShapeCache"); }

PEShapeCache::~PEShapeCache() {
    logCall("~PEShapeCache");
    removeAllBodys();
}

// False means that the file gave no root dictionary. A body that fails to load is logged and
// skipped, and the result is still true.
bool PEShapeCache::addBodysWithFile(const std::string& plist) {
    logCall("addBodysWithFile");
    const PropertyValue root = readBodyFile(plist);
    if (root.isNone()) return false;

    const PropertyValue* metadata = root.find("metadata");
    const PropertyValue* format = metadata ? metadata->find("format") : nullptr;
    if (!format || format->integer() != 1) reportFailure("format not supported!");

    const PropertyValue* bodies = root.find("bodies");
    if (!bodies || !bodies->dictionary()) {
        engine::log("PEShapeCache: %s has no \"bodies\" dictionary", plist.c_str());
        return true;
    }
    for (const auto& [name, entry] : *bodies->dictionary()) {
        RefPtr<BodyDef> body = entry.dictionary() ? readBody(entry) : nullptr;
        if (!body) {
            engine::log("PEShapeCache: body %s of %s not loaded", name.c_str(), plist.c_str());
            continue;
        }
        // A name already present is overwritten, so the file added last wins.
        bodyDefs[name] = body;
    }
    return true;
}

// Builds a new body on each call and leaves the cached records unchanged; null for a name that is
// not loaded.
engine::PhysicsBody* PEShapeCache::getPhysicsBodyByName(const std::string& name) {
    logCall("getPhysicsBodyByName");
    const auto found = bodyDefs.find(name);
    if (found == bodyDefs.end()) {
        reportFailure("Body not found");
        return nullptr;
    }
    const BodyDef& def = *found->second;
    engine::PhysicsBody* body = engine::PhysicsBody::create(def.mass, def.momentum);
    for (const auto& fixture : def.fixtures) {
        const engine::PhysicsMaterial material{0, fixture->elasticity, fixture->friction};
        std::vector<engine::PhysicsShape*> shapes;
        if (fixture->fixtureType == CIRCLE) {
            shapes.push_back(engine::PhysicsShape::createCircle(fixture->radius, material, fixture->center));
        } else {
            for (const auto& polygon : fixture->polygons) {
                // For polygons center keeps its default, as readFixture sets it only for circles.
                shapes.push_back(engine::PhysicsShape::createPolygon(polygon->vertices, polygon->numVertices,
                                                                     material, fixture->center));
            }
        }
        for (engine::PhysicsShape* shape : shapes) {
            if (!shape) continue;  // a polygon too small to be a shape (logged)
            shape->setGroup(fixture->group);
            body->addShape(shape, true);
        }
    }
    return body;
}

// Null for an unknown name. The cache keeps its own hold on the record, and removing the body
// empties it even for a caller that still uses it.
const BodyDef* PEShapeCache::getBodyDef(const std::string& name) const {
    const auto found = bodyDefs.find(name);
    return found == bodyDefs.end() ? nullptr : found->second.get();
}

bool PEShapeCache::removeBodysWithFile(const std::string& plist) {
    logCall("removeBodysWithFile");
    // The file is read again for its names, so it must still be there. Only names are compared: a
    // body of the same name added from another file is removed too.
    const PropertyValue root = readBodyFile(plist);
    if (root.isNone()) return false;
    const PropertyValue* bodies = root.find("bodies");
    if (!bodies || !bodies->dictionary()) return true;
    for (const auto& entry : *bodies->dictionary()) {
        const auto found = bodyDefs.find(entry.first);
        if (found == bodyDefs.end()) continue;
        // Emptied before the erase, which may free the record and invalidates found.
        safeReleaseBodyDef(found->second.get());
        bodyDefs.erase(found);
    }
    return true;
}

bool PEShapeCache::removeAllBodys() {
    logCall("removeAllBodys");
    engine::log("%s", " PEShapeCache removeAllbodys");
    for (const auto& entry : bodyDefs) safeReleaseBodyDef(entry.second.get());
    bodyDefs.clear();
    return true;
}

void PEShapeCache::reset() {
    logCall("reset");
    removeAllBodys();
}

// Empties a record's fixtures and polygons but leaves the record itself to its RefPtr.
void PEShapeCache::safeReleaseBodyDef(BodyDef* bodyDef) {
    logCall("safeReleaseBodyDef");
    for (const auto& fixture : bodyDef->fixtures) {
        for (const auto& polygon : fixture->polygons) {
            delete[] polygon->vertices;
            // ~Polygon deletes vertices when the last reference goes; without the null the array
            // would be freed twice.
            polygon->vertices = nullptr;
            polygon->numVertices = 0;
        }
        fixture->polygons.clear();
    }
    bodyDef->fixtures.clear();
}
