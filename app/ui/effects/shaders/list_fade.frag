#version 440
// The home list's fade: in over the top edge, out towards the chrome in eleven stops at
// (1 - i/10)^1.6, linear between them; the same curve ListFade.opacityAt computes.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float fadeInEnd;
    float fadeOutStart;
    float fadeOutEnd;
};
layout(binding = 1) uniform sampler2D source;

float maskAt(float y) {
    if (y < fadeInEnd)
        return y / fadeInEnd;
    if (y <= fadeOutStart)
        return 1.0;
    if (y >= fadeOutEnd)
        return 0.0;
    float stops = (y - fadeOutStart) / (fadeOutEnd - fadeOutStart) * 10.0;
    float stop = floor(stops);
    float from = pow(1.0 - stop / 10.0, 1.6);
    float to = pow(max(0.0, 1.0 - (stop + 1.0) / 10.0), 1.6);
    return mix(from, to, stops - stop);
}

void main() {
    fragColor = texture(source, qt_TexCoord0) * maskAt(qt_TexCoord0.y) * qt_Opacity;
}
