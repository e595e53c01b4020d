#include "engine/render/gl/Shaders.h"

namespace engine::render::gl {

namespace {

constexpr std::string_view kInstancedInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in float aEmissive;
)";

}  // namespace

// The normal goes through the cofactors of the model's 3 x 3 part: proportional to its inverse transpose,
// so scaled shapes keep true normals, at the cost of three cross products.
const std::string_view kWorldVertex = R"(
uniform mat4 uViewProjection;
uniform mat4 uSunViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vEmissive;
out vec4 vSunSpace;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 m = mat3(model);
    mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vWorld = world.xyz;
    vNormal = cofactors * aNormal;
    vColor = aColor;
    vEmissive = aEmissive;
    vSunSpace = uSunViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

const std::string_view kWorldFragment = R"(
uniform vec3 uTowardsSun;
uniform vec3 uSun;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uEye;
uniform vec3 uFog;
uniform vec2 uFogRange;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vEmissive;
in vec4 vSunSpace;
out vec4 fragColor;
float SunShare(vec3 normal) {
    vec3 p = vSunSpace.xyz / vSunSpace.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float slope = 1.0 - clamp(dot(normal, uTowardsSun), 0.0, 1.0);
    float bias = 0.0015 + 0.004 * slope;
    float lit = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 offset = vec2(float(i / 2) - 0.5, float(i % 2) - 0.5) * uShadowTexel;
        lit += texture(uShadowMap, vec3(p.xy + offset, p.z - bias));
    }
    return lit * 0.25;
}
void main() {
    vec3 normal = normalize(vNormal);
    if (!gl_FrontFacing) normal = -normal;
    vec3 color = vColor.rgb;
    if (vEmissive < 0.5) {
        float facing = max(dot(normal, uTowardsSun), 0.0);
        float sun = facing > 0.0 ? facing * SunShare(normal) : 0.0;
        vec3 ambient = mix(uGround, uSky, normal.y * 0.5 + 0.5);
        color *= ambient + uSun * sun;
    }
    float fog = clamp((distance(vWorld, uEye) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    fragColor = vec4(mix(color, uFog, fog * fog), vColor.a);
}
)";

const std::string_view kShadowVertex = R"(
uniform mat4 uSunViewProjection;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uSunViewProjection * model * vec4(aPosition, 1.0);
}
)";

const std::string_view kShadowFragment = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

const std::string_view kSparkVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec4 vColor;
out vec2 vCorner;
void main() {
    vec3 world = aCentreSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aCentreSize.w;
    vColor = aColor;
    vCorner = aCorner;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// A soft round spark: bright at the middle, fading to nothing at the edge of its quad.
const std::string_view kSparkFragment = R"(
in vec4 vColor;
in vec2 vCorner;
out vec4 fragColor;
void main() {
    float glow = clamp(1.0 - length(vCorner) * 2.0, 0.0, 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * glow);
}
)";

// A ribbon point moved sideways, across both its direction and the line of sight, so the ribbon faces the
// eye; where the two line up the ribbon is seen edge-on and has no width.
const std::string_view kTrailVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aAlong;
layout(location = 2) in float aOffset;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uEye;
out vec4 vColor;
out float vSide;
void main() {
    vec3 across = cross(aAlong, uEye - aPosition);
    float size = length(across);
    across = size > 1e-6 ? across / size : vec3(0.0);
    vColor = aColor;
    vSide = sign(aOffset);
    gl_Position = uViewProjection * vec4(aPosition + across * aOffset, 1.0);
}
)";

// Solid along the middle of the ribbon, softening towards its edges.
const std::string_view kTrailFragment = R"(
in vec4 vColor;
in float vSide;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - vSide * vSide * 0.8));
}
)";

const std::string_view kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const std::string_view kUiFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

const std::string_view kSkyVertex = R"(
out vec2 vScreen;
void main() {
    // Corners (-1, -1), (3, -1) and (-1, 3): one triangle that covers the screen.
    vScreen = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(vScreen, 1.0, 1.0);
}
)";

// The colour of the direction a pixel looks in: the horizon at the level of the eye and below it, turning
// to the zenith colour faster near the horizon than overhead.
const std::string_view kSkyFragment = R"(
uniform mat4 uScreenToWorld;
uniform vec3 uZenith;
uniform vec3 uHorizon;
in vec2 vScreen;
out vec4 fragColor;
void main() {
    vec4 nearPoint = uScreenToWorld * vec4(vScreen, -1.0, 1.0);
    vec4 farPoint = uScreenToWorld * vec4(vScreen, 1.0, 1.0);
    vec3 look = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    fragColor = vec4(mix(uHorizon, uZenith, sqrt(clamp(look.y, 0.0, 1.0))), 1.0);
}
)";

namespace {
// The instanced programs share their inputs; the bodies are joined once, at start-up.
const std::string kWorldVertexFull = std::string(kInstancedInputs) + std::string(kWorldVertex);
const std::string kShadowVertexFull = std::string(kInstancedInputs) + std::string(kShadowVertex);
}  // namespace

const ShaderPair kWorldShaders{"the world", kWorldVertexFull, kWorldFragment};
const ShaderPair kShadowShaders{"the shadow map", kShadowVertexFull, kShadowFragment};
const ShaderPair kSparkShaders{"the sparks", kSparkVertex, kSparkFragment};
const ShaderPair kTrailShaders{"the trails", kTrailVertex, kTrailFragment};
const ShaderPair kUiShaders{"the UI", kUiVertex, kUiFragment};
const ShaderPair kSkyShaders{"the sky", kSkyVertex, kSkyFragment};

}  // namespace engine::render::gl
