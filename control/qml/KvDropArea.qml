// Turns the item it is placed in into a target for text and files dragged from other programs: lets in
// only drags carrying the kinds of data asked for, outlines the item while such a drag hovers, and hands
// the dropped URLs and text over as one list of strings (URLs first), file URLs turned into local paths
// when wished.
import QtQuick
import Korvanta.Control

DropArea {
    id: dropArea

    readonly property int type_Text: 1
    readonly property int type_Path: 2
    property int dataTypes: type_Text | type_Path
    property bool localPathConversion: true
    property bool useInnerBorder: true
    property bool isDropAccept: false
    readonly property alias borderOpacity: dropAreaRect.opacity

    signal dataDropped(var data)

    function acceptedKeys(types) {
        const list = []
        if (types & type_Text)
            list.push("text/plain")
        if (types & type_Path)
            list.push("text/uri-list")
        return list
    }

    // Qt also reports URLs as text; only a drag with text of its own carries text.
    function carriesText(event) {
        if (!event.hasText)
            return false
        const formats = event.formats ? event.formats : []
        for (let i = 0; i < formats.length; ++i) {
            if (String(formats[i]).indexOf("text/plain") === 0)
                return true
        }
        return false
    }

    function collect(drop) {
        const data = []
        if (drop.hasUrls) {
            const urls = drop.urls
            for (let i = 0; i < urls.length; ++i) {
                const url = String(urls[i])
                data.push(localPathConversion ? KvUtils.urlToLocalPath(url) : url)
            }
        }
        if (carriesText(drop) && drop.text !== "")
            data.push(localPathConversion ? KvUtils.urlToLocalPath(drop.text) : drop.text)
        return data
    }

    anchors.fill: parent
    keys: acceptedKeys(dataTypes)

    onEntered: function (drag) {
        if ((dataTypes & type_Path) && drag.hasUrls) {
            isDropAccept = true
            drag.accepted = true
        } else if ((dataTypes & type_Text) && carriesText(drag)) {
            isDropAccept = true
            drag.accepted = true
        }
    }
    onExited: isDropAccept = false
    onDropped: function (drop) {
        const data = collect(drop)
        if (data.length > 0)
            dataDropped(data)
        drop.accepted = true
        // The highlight fades once the drop itself has been handled.
        Qt.callLater(function () { dropArea.isDropAccept = false })
    }

    Rectangle {
        id: dropAreaRect
        objectName: "dropAreaRect"
        anchors.fill: parent
        color: "transparent"
        border.width: 2
        border.color: dropArea.palette.accent !== undefined ? dropArea.palette.accent : dropArea.palette.highlight // qmllint disable type
        radius: 5
        opacity: 0
        visible: dropArea.useInnerBorder

        states: [
            State {
                name: "entered"
                when: dropArea.isDropAccept
                PropertyChanges { target: dropAreaRect; opacity: 1 }
            },
            State {
                name: "normal"
                when: !dropArea.isDropAccept
                PropertyChanges { target: dropAreaRect; opacity: 0 }
            }
        ]

        Behavior on opacity {
            NumberAnimation {
                duration: dropArea.isDropAccept ? 100 : 300
                easing.type: dropArea.isDropAccept ? Easing.Linear : Easing.OutCurve
            }
        }
    }
}
