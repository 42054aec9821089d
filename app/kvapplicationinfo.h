#pragma once
// The product's fixed facts shown by the start-up and About windows.

namespace KvApplicationInfo {
inline constexpr char Version[] = "3.0.0.0";
inline constexpr char CopyrightYear[] = "2026";
inline constexpr char CopyrightHolder[] = "Tavik Inc.";
inline constexpr char ProductPage[] = "https://www.tavik.example/software/orvalume_scheduler/";
// The online manual: the support host and the path pattern (version, language folder).
inline constexpr char ManualAddress[] = "https://support.tavik.example/software/support/orvalume_scheduler/ver/%1/%2";
} // namespace KvApplicationInfo
