# Writes the page's files beside the built program in SITE: the shell, the
# manifest, the icons, the tune, and the service worker with the list of
# them all and a cache name that changes whenever one of them does.
#   cmake -DSITE=<folder> -DSOURCE=<repository> -P cmake/WebSite.cmake
set(shell ${SOURCE}/src/app/web)
file(COPY ${shell}/index.html ${shell}/manifest.webmanifest DESTINATION ${SITE})
file(COPY_FILE ${SOURCE}/assets/bgm.mp3 ${SITE}/bgm.mp3 ONLY_IF_DIFFERENT)
set(files index.html gondravi.js gondravi.wasm bgm.mp3 manifest.webmanifest)
foreach(size 32 48 128 256)
    file(COPY_FILE ${SOURCE}/assets/icon/gondravi-${size}.png ${SITE}/icon-${size}.png ONLY_IF_DIFFERENT)
    list(APPEND files icon-${size}.png)
endforeach()

set(hashes "")
foreach(name ${files})
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND hashes ${hash})
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 VERSION)
list(TRANSFORM files PREPEND "'")
list(TRANSFORM files APPEND "'")
list(PREPEND files "'./'")
list(JOIN files ", " FILES)
configure_file(${shell}/sw.js.in ${SITE}/sw.js @ONLY)
