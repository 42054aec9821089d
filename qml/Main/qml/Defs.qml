// Shared sizes of the main window's views.
pragma Singleton
import QtQml

QtObject {
    readonly property real fontPointSize: Qt.platform.os === "windows" ? 10.5 : 14.5
    readonly property real fontPointSizeSmall: fontPointSize * 0.85
}
