// The About window's content: logo, name, version, the short licence notice, the button to the full
// notices and the copyright line, which links to the product page. Reads the context property view.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control

KvPane {
    id: root

    // The smallest size at which nothing is cut off. The window follows every change; the starting values
    // are placeholders and are not handed on.
    property real minimumWidth: 320
    property real minimumHeight: 320

    implicitWidth: 540
    implicitHeight: 320

    onMinimumWidthChanged: view.minimumWidth = root.minimumWidth
    onMinimumHeightChanged: view.minimumHeight = root.minimumHeight
    onWidthChanged: root.updateMinimumHeight()

    // Logo and notice side by side; the notice takes whatever the window gives it, so this is measured
    // once, at the opening width.
    function updateMinimumWidth() {
        let sum = root.leftPadding + root.rightPadding
        for (const item of [logo, shortLicense])
            sum += item.anchors.leftMargin + item.width + item.anchors.rightMargin
        if (sum > 240)
            root.minimumWidth = sum
    }

    // The column on the right; the notice wraps, so this follows the width. Measured only once every
    // part has been laid out: however short the notice, the window never gets less than it needs.
    function updateMinimumHeight() {
        let sum = root.topPadding + root.bottomPadding + 12
        let laidOut = true
        for (const item of [productName, version, shortLicense, detailsButton, copyright]) {
            laidOut = laidOut && item.height > 0
            sum += item.anchors.topMargin + item.height + item.anchors.bottomMargin
        }
        if (laidOut)
            root.minimumHeight = sum
    }

    Component.onCompleted: {
        root.updateMinimumWidth()
        startupTimer.start()
    }

    // Label heights settle only after the first layout pass.
    Timer {
        id: startupTimer
        interval: 16
        repeat: false
        onTriggered: root.updateMinimumHeight()
    }

    Image {
        id: logo
        anchors.left: parent.left
        anchors.top: parent.top
        width: 128
        height: 128
        sourceSize.width: 128; sourceSize.height: 128
        source: "qrc:/images/orvalume scheduler.svg"
    }

    KvLabel {
        id: productName
        objectName: "productName"
        anchors.top: parent.top
        anchors.left: logo.right
        anchors.leftMargin: 10
        text: qsTr("Orvalume Scheduler")
        font.bold: true
        font.pixelSize: 18
    }

    KvLabel {
        id: version
        objectName: "version"
        anchors.top: productName.bottom
        anchors.topMargin: 5
        anchors.left: productName.left
        anchors.leftMargin: 3
        // The same in every language.
        text: "Version %1".arg(view.versionText)
    }

    KvLabel {
        id: shortLicense
        objectName: "shortLicense"
        anchors.top: version.bottom
        anchors.topMargin: 5
        anchors.left: version.left
        anchors.leftMargin: 3
        anchors.right: parent.right
        wrapMode: Text.WordWrap
        text: view.shortLicenseText
        font.pixelSize: Math.max(1, version.fontInfo.pixelSize - 1)
    }

    KvButton {
        id: detailsButton
        objectName: "detailsButton"
        anchors.right: parent.right
        anchors.bottom: copyright.top
        anchors.bottomMargin: 5
        height: 24
        text: qsTr("Details...")
        onClicked: view.openDetails()
    }

    KvLabel {
        id: copyright
        objectName: "copyright"

        property bool hovered: false
        property bool pressed: false

        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        text: view.copyrightText

        states: [
            State {
                name: "hovered"
                when: copyright.hovered && !copyright.pressed
                PropertyChanges { target: copyright; color: copyright.palette.link }
            },
            State {
                name: "pressed"
                when: copyright.pressed
                PropertyChanges { target: copyright; color: KvColor.setAlpha(copyright.palette.link, 0.7) }
            }
        ]

        Behavior on color {
            ColorAnimation { duration: 100 }
        }

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onEntered: copyright.hovered = true
            onExited: copyright.hovered = false
            onPressed: copyright.pressed = true
            onReleased: copyright.pressed = false
            onCanceled: copyright.pressed = false
            onClicked: view.openWeb()
        }
    }
}
