#version 440
// A rounded box filled with a colour or a two-colour linear gradient, with a hairline border,
// over up to two soft shadow or glow layers. Shadows are analytic (a Gaussian blur of the
// box's signed distance), so they cost one quad however large they are. Colours arrive
// premultiplied.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 quadSize;
    vec4 box;           // x, y, width, height of the box inside the quad
    float radius;
    vec4 layerColor0;
    vec4 layerShape0;   // offset x, offset y, sigma, spread
    vec4 layerColor1;
    vec4 layerShape1;
    vec4 fillFrom;
    vec4 fillTo;
    vec2 fillDirection; // (0, 1) top to bottom, (1, 1) top-left to bottom-right
    vec4 borderColor;
    float borderWidth;
};

float roundedBoxDistance(vec2 point, vec2 centre, vec2 halfSize, float cornerRadius) {
    float r = min(cornerRadius, min(halfSize.x, halfSize.y));
    vec2 q = abs(point - centre) - halfSize + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

// erf by the Winitzki approximation: close enough for soft edges, and cheap.
float approximateErf(float x) {
    float x2 = x * x;
    float a = 0.147;
    float inner = x2 * (1.2732395 + a * x2) / (1.0 + a * x2);
    return sign(x) * sqrt(1.0 - exp(-inner));
}

float layerCoverage(vec2 point, vec4 shape) {
    vec2 centre = box.xy + box.zw * 0.5 + shape.xy;
    vec2 halfSize = box.zw * 0.5 + shape.w;
    float d = roundedBoxDistance(point, centre, halfSize, radius + shape.w);
    if (shape.z < 0.01)
        return clamp(0.5 - d, 0.0, 1.0);
    return 0.5 - 0.5 * approximateErf(d / (shape.z * 1.4142136));
}

void main() {
    vec2 point = qt_TexCoord0 * quadSize;

    float d = roundedBoxDistance(point, box.xy + box.zw * 0.5, box.zw * 0.5, radius);
    float inside = clamp(0.5 - d, 0.0, 1.0);
    vec2 span = fillDirection * box.zw;
    float along = clamp(dot(point - box.xy, span) / max(dot(span, span), 0.0001), 0.0, 1.0);
    vec4 fill = mix(fillFrom, fillTo, along) * inside;
    float rim = inside * clamp(d + borderWidth + 0.5, 0.0, 1.0);
    vec4 content = borderColor * rim + fill * (1.0 - borderColor.a * rim);

    // The layers lie under the content: where it is opaque, or where they are absent, they
    // cost nothing (this runs per pixel, on software renderers too).
    vec4 shadows = vec4(0.0);
    if (content.a < 0.999) {
        if (layerColor0.a > 0.0)
            shadows = layerColor0 * layerCoverage(point, layerShape0);
        if (layerColor1.a > 0.0) {
            vec4 upper = layerColor1 * layerCoverage(point, layerShape1);
            shadows = upper + shadows * (1.0 - upper.a);
        }
    }

    fragColor = (content + shadows * (1.0 - content.a)) * qt_Opacity;
}
