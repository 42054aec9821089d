#version 440
// Tints every visible pixel of the source with one colour, keeping the pixel's own alpha.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 color;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    vec4 texel = texture(source, qt_TexCoord0);
    if (texel.a > 0.01)
        fragColor = vec4(color.rgb, texel.a) * qt_Opacity;
    else
        fragColor = vec4(0.0);
}
