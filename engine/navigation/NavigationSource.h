#pragma once
// Marks the static geometry of its object for the navigation mesh: a box of 1 x 1 x 1 or a plane of 1 x 1
// facing up, centred on the object and sized by its transform (as a shape renderer draws them). Walkable
// sources give ground of their area kind where it is flat enough; blocking sources are solids that agents
// go around (walls, rocks). The mesh is built from the sources enabled when it is first needed; enabling or
// disabling a source later rebuilds it. Moving a source after that changes nothing.
#include <cstdint>

#include "engine/object/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

enum class NavigationShape : std::uint8_t { Box, Plane };

class NavigationSource : public Component {
public:
    NavigationShape shape = NavigationShape::Box;
    bool walkable = true;
    int area = 0;  // [Limit: 0..15] area kind of walkable ground; costs come from NavigationSettings

protected:
    void EnableStep() override;
    void DisableStep() override;

private:
    static const reflect::Register<NavigationSource> s_registration;
};

}  // namespace engine
