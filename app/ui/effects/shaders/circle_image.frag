#version 440
// An image clipped to the largest circle that fits the item, with a soft one-pixel edge.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 quadSize;
};

layout(binding = 1) uniform sampler2D source;

void main() {
    vec2 point = qt_TexCoord0 * quadSize;
    float radius = min(quadSize.x, quadSize.y) * 0.5;
    float coverage = clamp(radius - length(point - quadSize * 0.5) + 0.5, 0.0, 1.0);
    fragColor = texture(source, qt_TexCoord0) * coverage * qt_Opacity;
}
