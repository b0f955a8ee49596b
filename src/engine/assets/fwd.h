#pragma once

// The assets module: content as the game reads it. The asset base and the table of asset
// formats, built-in resources, asset bundles (zip archives, read in place) and their manifest,
// the loader thread and asynchronous loads, texts, templates and image files.
//
// This header declares the module's types, for headers that only name them.

namespace Engine {

class Asset;
class AssetBundle;
class AssetBundleCreateRequest;
class AssetBundleManifest;
class AssetBundleWebRequest;
class AssetFormats;
class AssetLoadWorker;
struct AssetSource;
class AsyncOperation;
class ImageCodec;
class Resources;
class SceneFileBounds;
class Template;
class TextAsset;

}  // namespace Engine
