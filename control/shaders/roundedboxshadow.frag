#version 440
// Soft shadow of a rounded box inset by shadowWidth on every side, computed analytically from the
// signed distance to the box: no blur pass, no image.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 shadowColor;
    float cornerRadius;
    float shadowWidth;
    float width;
    float height;
};

void main()
{
    vec2 itemSize = vec2(width, height);
    vec2 halfBox = (itemSize - 2.0 * vec2(shadowWidth)) * 0.5;
    vec2 p = qt_TexCoord0 * itemSize - vec2(shadowWidth) - halfBox;
    float d = length(max(abs(p) - halfBox + vec2(cornerRadius), vec2(0.0))) - cornerRadius;
    float coverage = 1.0 - smoothstep(-shadowWidth, shadowWidth, d);
    // The scene graph blends premultiplied colours: a grey shadow left unmultiplied would glow white.
    float alpha = shadowColor.a * coverage * qt_Opacity;
    fragColor = vec4(shadowColor.rgb * alpha, alpha);
}
