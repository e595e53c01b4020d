#pragma once
// The runner's endless tunnel: lays `lenghtRoad` road pieces end to end along +z at the start, stocking all
// but the first six with a coin or an obstacle, and sways the tunnel sideways while a run is played
// (`posX` swings between -20 and 20). The newest road manager replaces an older one at once.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace _Vantor {

class RoadManager : public engine::Component {
public:
    static RoadManager* Instance() { return s_Instance.get(); }
    // Length of road a piece covers when the tunnel is first laid, and the gap between recycled pieces.
    static constexpr float kPieceLength = 10.0f;
    static constexpr float kRecycledPieceGap = 9.97f;
    static constexpr int kEmptyPiecesAtStart = 6;
    static constexpr float kSwayLimit = 20.0f;

    // One road piece; its first child is the plane that holds the piece's coin or obstacle.
    engine::Ref<engine::SceneObject> partOfRoad;
    std::int32_t lenghtRoad = 0;
    float tunnelWidth = 4;
    float tunnelHeight = 4;
    float posX = 0;
    float posY = 0;
    // Where the next piece goes.
    glm::vec3 posBegin{0.0f};
    bool flagX = true;
    bool flagY = true;
    float timeLast = 0;

    void CreateRoad();
    // One sway step of `delta` seconds.
    void Sway(float delta);

protected:
    void CreationStep() override;
    void FirstActivation() override;
    void FrameStep() override;

private:
    friend class RunnerClassState;
    static inline engine::Ref<RoadManager> s_Instance;
};

}  // namespace _Vantor
