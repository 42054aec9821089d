# QML documents, images and shaders of the Korvanta.Control module.
set(KV_CONTROL_QML_FILES)
set(KV_CONTROL_QML_RESOURCES)
