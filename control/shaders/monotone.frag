#version 440
// Turns the source black or white (white when isDark is set), keeping each pixel's alpha.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    int isDark;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    vec4 texel = texture(source, qt_TexCoord0);
    vec3 rgb = (texel.a >= 0.01 && isDark != 0) ? vec3(1.0) : vec3(0.0);
    fragColor = vec4(rgb, texel.a) * qt_Opacity;
}
